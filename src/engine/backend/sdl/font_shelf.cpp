#include "engine/backend/sdl/font_shelf.h"

#include <algorithm>
#include <mutex>

#include "engine/files/bounded_read.h"

namespace eng {

namespace {
constexpr size_t kMaxFontBytes = 32u << 20;  // as every other asset

// A file's bytes, shared by every shelf that holds them: the text metrics
// and a renderer's texts open the same font (0.75 MB), read once and held
// once. Shelves live on more than one thread.
std::mutex sharedMutex;
std::map<std::string, std::weak_ptr<const std::vector<uint8_t>>>& sharedFiles() {
  static auto* files = new std::map<std::string, std::weak_ptr<const std::vector<uint8_t>>>();
  return *files;
}
}  // namespace

FontShelf::~FontShelf() { closeAll(); }

std::shared_ptr<FontShelf> FontShelf::shared() {
  // One per thread: a font got is used until the next get, which on
  // another thread could close it.
  thread_local std::weak_ptr<FontShelf> current;
  std::shared_ptr<FontShelf> s = current.lock();
  if (!s) current = s = std::make_shared<FontShelf>();
  return s;
}

void FontShelf::closeAll() {
  for (Open& o : open_) TTF_CloseFont(o.font);
  open_.clear();
}

std::shared_ptr<const std::vector<uint8_t>> FontShelf::bytesOf(const std::string& path) {
  if (auto it = files_.find(path); it != files_.end()) return it->second;
  std::lock_guard<std::mutex> lock(sharedMutex);
  if (auto held = sharedFiles()[path].lock()) return files_[path] = held;
  ReadResult r = readFileBounded(path, kMaxFontBytes);
  if (!r.ok()) {
    // A read that failed for the moment is tried again on the next ask.
    // The callers say what they do without the font.
    if (r.status != ReadResult::Status::Error) files_[path] = nullptr;
    return nullptr;
  }
  auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(r.bytes));
  files_[path] = bytes;
  sharedFiles()[path] = bytes;
  return bytes;
}

TTF_Font* FontShelf::get(const std::string& path, int px) {
  ++clock_;
  for (Open& o : open_)
    if (o.px == px && o.path == path) {
      o.lastUsed = clock_;
      return o.font;
    }
  auto bytes = bytesOf(path);
  if (!bytes || bytes->empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;  // closes rw, also on failure
  if (!f) return nullptr;
  if (open_.size() >= capacity_) {
    auto oldest = std::min_element(open_.begin(), open_.end(),
                                   [](const Open& a, const Open& b) { return a.lastUsed < b.lastUsed; });
    TTF_CloseFont(oldest->font);
    open_.erase(oldest);
  }
  open_.push_back({path, px, f, clock_});
  return f;
}

}  // namespace eng
