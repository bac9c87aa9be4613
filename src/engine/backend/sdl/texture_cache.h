// Textures for draw commands, made once per renderer: PNG images from the
// content folder and the built-in shape masks (at a few sizes, so small
// shapes stay smooth on renderers that sample without filtering).
#pragma once
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/backend/sdl/kept_pictures.h"

namespace eng {

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  // Every pixel fully opaque (exact textures only): its pixels, ARGB8888,
  // which drawn at full colour are copied as they are.
  const SDL_Surface* opaque = nullptr;
};

class TextureCache {
 public:
  // `keptFolder`: where the images of the first frame are kept decoded for
  // the next run (kept_pictures.h); empty for none.
  TextureCache(SDL_Renderer* renderer, std::string contentRoot, std::string keptFolder = {});
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture for `image` drawn w x h pixels. Returns false when the
  // image cannot be loaded (logged once per image).
  bool get(const std::string& image, float w, float h, CachedTexture* out);
  // Pixel size of an image; built-in shapes report their largest mask.
  bool size(const std::string& image, int* w, int* h);
  // Once per frame drawn: only the first frame's images are kept.
  void endFrame() { keeping_ = false; }

 private:
  bool loadImage(const std::string& image, CachedTexture* out);
  SDL_Texture* fromRgba(const void* pixels, int w, int h);

  SDL_Renderer* renderer_;
  std::string root_;
  std::map<std::string, CachedTexture> images_;
  std::map<std::tuple<int, int, int>, CachedTexture> shapes_;  // (shape, size, aspect step)
  std::set<std::string> failed_;
  KeptPictures kept_;
  bool keeping_;
};

}  // namespace eng
