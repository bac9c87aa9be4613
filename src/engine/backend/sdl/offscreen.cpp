#include "engine/backend/sdl/offscreen.h"

#include "engine/backend/sdl/sdl_renderer.h"

namespace eng {
std::unique_ptr<Renderer> makeOffscreenRenderer(const std::string& contentRoot) {
  return std::make_unique<SdlRenderer>(contentRoot);
}
}  // namespace eng
