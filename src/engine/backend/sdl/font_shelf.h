// The fonts SDL_ttf draws or measures with, one per (file, pixel size).
// Each file is read once (bounded, as every asset; its bytes shared with
// the other shelves that hold it) and its sizes are opened from that
// memory, so a size holds no file handle; only the few sizes used
// last stay open, the least recently used one closed when another is opened.
// Resizing the window asks for new sizes all the time: without the bound
// every size ever asked for stayed open.
//
// The text drawn and the text measured share one shelf (shared()): a size
// measured for the layout is drawn with the glyphs that measuring loaded,
// and opened once.
#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class FontShelf {
 public:
  static constexpr size_t kOpenSizes = 24;

  explicit FontShelf(size_t openSizes = kOpenSizes) : capacity_(openSizes < 1 ? 1 : openSizes) {}
  ~FontShelf();
  // The calling thread's shelf, made when first asked for and kept while
  // anyone holds it. Each holder closes every size before its TTF_Quit (the sizes
  // it still needs open again on their next get).
  static std::shared_ptr<FontShelf> shared();
  FontShelf(const FontShelf&) = delete;
  FontShelf& operator=(const FontShelf&) = delete;

  // The font of the file at `path` in `px`; nullptr when the file cannot be
  // read or is no font. Valid until the next call (which may close it).
  TTF_Font* get(const std::string& path, int px);
  size_t openSizes() const { return open_.size(); }
  // Closes every size (before TTF_Quit).
  void closeAll();

 private:
  struct Open {
    std::string path;
    int px;
    TTF_Font* font;
    uint64_t lastUsed;
  };
  std::shared_ptr<const std::vector<uint8_t>> bytesOf(const std::string& path);

  size_t capacity_;
  uint64_t clock_ = 0;
  std::vector<Open> open_;
  // The files' bytes, kept while the shelf lives: an open size reads them.
  std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> files_;
};

}  // namespace eng
