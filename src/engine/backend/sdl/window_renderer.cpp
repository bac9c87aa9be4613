#include "engine/backend/sdl/window_renderer.h"

#include <SDL_opengl.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace eng {

namespace {

// The GL_RENDERER string of the renderer's context (current on this thread
// right after the renderer was made); empty when it is not a GL renderer.
std::string glRendererName(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return {};
  std::string_view name = info.name;
  if (name != "opengl" && name != "opengles2" && name != "opengles") return {};
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get) return {};
  const GLubyte* s = get(GL_RENDERER);
  return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

}  // namespace

bool isSoftwareGl(const std::string& name) {
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

WindowRenderer createWindowRenderer(SDL_Window* window, bool vsync) {
  Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  const char* chosen = std::getenv("SDL_RENDER_DRIVER");
  bool userChose = chosen && *chosen;
  WindowRenderer out;
  out.renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
  bool softwareGl = out.renderer && !userChose && isSoftwareGl(glRendererName(out.renderer));
  if (softwareGl) {
    SDL_DestroyRenderer(out.renderer);  // a window has one renderer at a time
    out.renderer = nullptr;
  }
  if (!out.renderer) {
    // The window's memory itself, not a texture that a GL driver copies.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    out.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  // Where the video driver has no window memory to draw into, the software
  // GL is slower but draws.
  if (!out.renderer && softwareGl) out.renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
  SDL_RendererInfo info;
  out.drawsIntoWindow = out.renderer && SDL_GetRendererInfo(out.renderer, &info) == 0 && info.name &&
                        std::strcmp(info.name, "software") == 0;
  return out;
}

}  // namespace eng
