#include "engine/backend/sdl/image_surface.h"

#include "engine/backend/sdl/content_path.h"
#include "engine/backend/sdl/image_calls.h"

namespace eng {

SDL_Surface* loadImageSurface(const std::string& contentRoot, const std::string& image, std::string* reason) {
  std::string path = resolveContentPath(contentRoot, image);
  if (path.empty()) {
    *reason = "path outside the content folder";
    return nullptr;
  }
  const ImageCalls* img = imageCalls(reason);
  if (!img) return nullptr;
  SDL_Surface* read = img->load(path.c_str());
  if (!read) {
    *reason = SDL_GetError();
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(read);
  if (!argb) *reason = SDL_GetError();
  return argb;
}

}  // namespace eng
