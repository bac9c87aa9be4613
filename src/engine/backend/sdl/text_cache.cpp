#include "engine/backend/sdl/text_cache.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/backend/sdl/content_path.h"

namespace eng {

namespace {
constexpr size_t kKeepTexts = 512;
constexpr int kMaxPx = 1024;  // keeps a bad size in content from asking for a huge surface
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string contentRoot)
    : renderer_(renderer), root_(std::move(contentRoot)) {
  // TTF_Init counts its callers, so every cache can pair it with TTF_Quit.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Log::write(std::string("render: text disabled, TTF_Init failed: ") + TTF_GetError());
}

TextCache::~TextCache() {
  for (auto& [key, e] : texts_) SDL_DestroyTexture(e.tex.texture);
  fonts_->closeAll();
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(const std::string& name, int px) {
  std::string path;
  if (name.empty() || failedFonts_.count(name)) path = kDefaultFont;
  else if (name == "bold") path = kBoldFont;
  else path = resolveContentPath(root_, name);

  TTF_Font* f = path.empty() ? nullptr : fonts_->get(path, px);
  if (!f) {
    if (failedFonts_.insert(name).second)
      Log::write("render: cannot open font '" + name + "', using the default font");
    if (path == kDefaultFont) return nullptr;
    return font("", px);
  }
  return f;
}

bool TextCache::get(const std::string& text, const std::string& fontName, int px, int alignH,
                    CachedTexture* out) {
  if (!ttfReady_ || text.empty()) return false;
  px = std::clamp(px, 1, kMaxPx);
  Key key{text, fontName, px, alignH};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    *out = it->second.tex;
    return true;
  }
  TTF_Font* f = font(fontName, px);
  if (!f) return false;
  TTF_SetFontWrappedAlign(f, alignH == 0 ? TTF_WRAPPED_ALIGN_LEFT
                             : alignH == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                           : TTF_WRAPPED_ALIGN_CENTER);
  // Wrap length 0: break only at '\n'. White, so the draw colour tints it.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!s) return false;  // e.g. only characters of zero width
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  CachedTexture tex{t, s->w, s->h};
  SDL_FreeSurface(s);
  if (!t) return false;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  texts_[key] = Entry{tex, frame_};
  *out = tex;
  return true;
}

void TextCache::endFrame() {
  if (texts_.size() > kKeepTexts) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (it->second.lastUsed != frame_) {
        SDL_DestroyTexture(it->second.tex.texture);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
  ++frame_;
}

}  // namespace eng
