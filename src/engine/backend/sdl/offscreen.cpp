#include "engine/backend/sdl/offscreen.h"

#include "engine/backend/sdl/image_calls.h"
#include "engine/backend/sdl/sdl_renderer.h"

namespace eng {
std::unique_ptr<Renderer> makeOffscreenRenderer(const std::string& contentRoot) {
  return std::make_unique<SdlRenderer>(contentRoot);
}
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h, std::string* error) {
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
    if (error) *error = "no pixels";
    return false;
  }
  std::string why;
  const ImageCalls* img = imageCalls(&why);
  if (!img) {
    if (error) *error = "cannot write '" + path + "': " + why;
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = "cannot write '" + path + "': " + SDL_GetError();
    return false;
  }
  bool ok = img->savePng(s, path.c_str()) == 0;
  if (!ok && error) *error = std::string("cannot write '") + path + "': " + SDL_GetError();
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
