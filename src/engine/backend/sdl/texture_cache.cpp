#include "engine/backend/sdl/texture_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/app/log.h"
#include "engine/backend/sdl/builtin_shapes.h"
#include "engine/backend/sdl/content_path.h"
#include "engine/backend/sdl/image_surface.h"

namespace eng {

namespace {
constexpr int kMinShapePx = 16;
constexpr int kMaxShapePx = 512;
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string contentRoot, std::string keptFolder)
    : renderer_(renderer), root_(std::move(contentRoot)), kept_(keptFolder), keeping_(!keptFolder.empty()) {}

TextureCache::~TextureCache() {
  for (auto& [name, t] : images_) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : shapes_) SDL_DestroyTexture(t.texture);
}

SDL_Texture* TextureCache::fromRgba(const void* pixels, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels, w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

bool TextureCache::get(const std::string& image, float w, float h, CachedTexture* out) {
  BuiltinShape shape;
  if (!parseBuiltinShape(image, &shape)) return loadImage(image, out);

  // Smallest power-of-two mask at least as large as the drawn shape, so
  // scale animations reuse a handful of masks.
  float longSide = std::max(w, h);
  int size = kMinShapePx;
  while (size < longSide && size < kMaxShapePx) size *= 2;
  // Rounded boxes keep circular corners at any proportions: their mask
  // follows the aspect ratio in quarter-octave steps.
  int step = 0;
  if (shape == BuiltinShape::Rounded && w > 0 && h > 0)
    step = std::clamp(static_cast<int>(std::lround(std::log2(w / h) * 4.f)), -16, 16);
  auto key = std::make_tuple(static_cast<int>(shape), size, step);
  auto it = shapes_.find(key);
  if (it == shapes_.end()) {
    float shrink = std::exp2(-std::abs(step) / 4.f);
    int mw = step < 0 ? std::max(4, static_cast<int>(std::lround(size * shrink))) : size;
    int mh = step > 0 ? std::max(4, static_cast<int>(std::lround(size * shrink))) : size;
    std::vector<uint8_t> px = makeShapeMask(shape, mw, mh);
    CachedTexture t{fromRgba(px.data(), mw, mh), mw, mh};
    if (!t.texture) return false;
    it = shapes_.emplace(key, t).first;
  }
  *out = it->second;
  return true;
}

bool TextureCache::loadImage(const std::string& image, CachedTexture* out) {
  if (auto it = images_.find(image); it != images_.end()) {
    *out = it->second;
    return true;
  }
  if (failed_.count(image)) return false;

  std::string reason;
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
  std::string file = keeping_ ? resolveContentPath(root_, image) : std::string();
  SDL_Surface* s = file.empty() ? nullptr : kept_.find(file, KeptPictures::kWhole, KeptPictures::kWhole);
  if (!s && (s = loadImageSurface(root_, image, &reason)) && !file.empty()) kept_.keep(file, s, true);
  if (s) {
    tex = SDL_CreateTextureFromSurface(renderer_, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (!tex) reason = SDL_GetError();
  }
  if (!tex) {
    failed_.insert(image);
    Log::write("render: cannot load image '" + image + "': " + reason);
    return false;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  *out = images_[image] = CachedTexture{tex, w, h};
  return true;
}

bool TextureCache::size(const std::string& image, int* w, int* h) {
  CachedTexture t;
  bool ok = get(image, static_cast<float>(kMaxShapePx), static_cast<float>(kMaxShapePx), &t);
  *w = ok ? t.w : 0;
  *h = ok ? t.h : 0;
  return ok;
}

}  // namespace eng
