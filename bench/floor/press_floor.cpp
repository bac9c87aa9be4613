// The floor for press latency: a bare SDL program that opens a window like
// the game's (540 x 960) and blocks on its events; a left button going down
// or coming up, and the pointer moving while it is down, redraw the window
// in another colour at once. Whatever the
// game takes beyond it, from an injected press to the frame that shows it,
// is the game's own (tools/bench/latency.py).
//
//   tintrail_press_floor [software]
//
// `software`: SDL's software renderer drawing into the window's memory, as
// the game draws where GL is only a software rasteriser; otherwise the
// accelerated renderer with vsync, as the game's GL path.
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
  bool software = argc > 1 && std::strcmp(argv[1], "software") == 0;
  if (software) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
  SDL_Window* w = SDL_CreateWindow("press floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_RESIZABLE);
  if (!w) return 2;
  SDL_Renderer* r = software ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE)
                             : SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_ACCELERATED);
  if (!r) return 2;
  bool down = false, quit = false, draw = true;
  int changes = 0;
  while (!quit) {
    if (draw) {
      Uint8 shade = static_cast<Uint8>(25 + 40 * (changes % 5));
      SDL_SetRenderDrawColor(r, shade, shade, 30, 255);
      SDL_RenderClear(r);
      SDL_RenderPresent(r);
      draw = false;
    }
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) break;
    do {
      if (e.type == SDL_QUIT) quit = true;
      if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.button == SDL_BUTTON_LEFT) {
        down = e.type == SDL_MOUSEBUTTONDOWN;
        draw = true;
        ++changes;
      }
      if (e.type == SDL_MOUSEMOTION && down) {
        draw = true;
        ++changes;
      }
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) draw = true;
    } while (SDL_PollEvent(&e));
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
