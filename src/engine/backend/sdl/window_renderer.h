// Picks the SDL renderer a window draws with.
//
// A GPU renderer where the GL driver is a real GPU. Where GL is only a
// software rasteriser (Mesa's llvmpipe or softpipe: a virtual display, a
// machine without a GPU driver), SDL's own software renderer instead: it
// draws into the window's memory, which keeps the picture between presents,
// so a frame costs only the part that changed and no full-screen copy.
// SDL_RENDER_DRIVER, when set, chooses instead.
#pragma once
#include <SDL.h>

#include <string>

namespace eng {

struct WindowRenderer {
  SDL_Renderer* renderer = nullptr;  // null when none could be made
  bool drawsIntoWindow = false;      // the window's own memory holds the frame
};

WindowRenderer createWindowRenderer(SDL_Window* window, bool vsync);

// Whether `name` (GL_RENDERER) is one of Mesa's software rasterisers.
bool isSoftwareGl(const std::string& name);

}  // namespace eng
