// Text drawn with SDL_ttf: the sizes in use kept open (FontShelf), each string
// rendered once to a white texture that the draw colour tints. Strings not
// drawn for a while are dropped so changing counters do not pile up.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <tuple>

#include "engine/backend/sdl/font_shelf.h"
#include "engine/backend/sdl/texture_cache.h"

namespace eng {

class TextCache {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  TextCache(SDL_Renderer* renderer, std::string contentRoot);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // `font`: empty for the default font, "bold", or a file in the content
  // folder. Lines split on '\n' and are aligned by alignH (0 left, 1 centre,
  // 2 right). False for empty text or when nothing can be rendered.
  bool get(const std::string& text, const std::string& font, int px, int alignH, CachedTexture* out);
  // Call once per frame: forgets strings unused for the last frame when
  // the cache has grown large.
  void endFrame();

 private:
  TTF_Font* font(const std::string& name, int px);

  using Key = std::tuple<std::string, std::string, int, int>;
  struct Entry {
    CachedTexture tex;
    unsigned lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::string root_;
  bool ttfReady_ = false;
  std::shared_ptr<FontShelf> fonts_ = FontShelf::shared();
  std::map<Key, Entry> texts_;
  std::set<std::string> failedFonts_;
  unsigned frame_ = 0;
};

}  // namespace eng
