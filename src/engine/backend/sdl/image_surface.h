// A content image read into memory as 32-bit ARGB pixels.
#pragma once
#include <SDL.h>

#include <string>

namespace eng {

// The image at `image` (relative to the content folder), or null with
// *reason set (a path outside the content folder, a file SDL_image cannot
// read). The caller frees the surface.
SDL_Surface* loadImageSurface(const std::string& contentRoot, const std::string& image, std::string* reason);

}  // namespace eng
