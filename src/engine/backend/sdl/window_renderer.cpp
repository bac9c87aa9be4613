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

// Whether the platform already says that GL can only be a software
// rasteriser here, so that making a GL context to ask would only cost
// start-up time and memory (loading the GL driver stack): Mesa told to draw
// in software, or an X server that can hand no GPU to a client (none of
// DRI3, DRI2 or NVIDIA's GLX), as a virtual display. Anything else (no X
// library, another video driver) says nothing, and GL is asked.
bool platformSaysSoftwareGl() {
  if (const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE"); v && *v && std::strcmp(v, "0") != 0) return true;
#ifdef __EMSCRIPTEN__
  return false;
#else
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return false;
  // SDL loads the X library at run time; so does this, for one question.
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) return false;
  using Open = void* (*)(const char*);
  using Query = int (*)(void*, const char*, int*, int*, int*);
  using Close = int (*)(void*);
  auto open = reinterpret_cast<Open>(SDL_LoadFunction(x11, "XOpenDisplay"));
  auto query = reinterpret_cast<Query>(SDL_LoadFunction(x11, "XQueryExtension"));
  auto close = reinterpret_cast<Close>(SDL_LoadFunction(x11, "XCloseDisplay"));
  bool software = false;
  if (open && query && close) {
    if (void* display = open(nullptr)) {
      software = true;
      for (const char* gpu : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (query(display, gpu, &opcode, &event, &error)) software = false;
      }
      close(display);
    }
  }
  SDL_UnloadObject(x11);
  return software;
#endif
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
  // Where the platform says so, GL is not even loaded; elsewhere the GL
  // renderer made to ask is the one kept, unless it is a software one. The
  // software renderer chosen by name takes the same way: made while the
  // window's frame may still be a GL texture, it would load the GL driver
  // stack to draw into the window.
  bool softwareGl = userChose ? SDL_strcasecmp(chosen, "software") == 0 : platformSaysSoftwareGl();
  if (!softwareGl) {
    out.renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
    softwareGl = out.renderer && !userChose && isSoftwareGl(glRendererName(out.renderer));
    if (softwareGl) {
      SDL_DestroyRenderer(out.renderer);  // a window has one renderer at a time
      out.renderer = nullptr;
    }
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
