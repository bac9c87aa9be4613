// The floor for idle figures: a bare SDL program that opens a window like
// the game's (540 x 960, the same renderer flags) and does nothing but take
// its events, clear and present at vsync. tools/bench/idle compares the
// game's CPU use against it.
//
//   tintrail_vsync_floor [SECONDS] [software]   (default 15)
//
// With 0 seconds it presents one frame and ends: the start-up floor.
//
// `software`: SDL's software renderer drawing into the window's memory, as
// the game draws where GL is only a software rasteriser; it has no vsync,
// so the loop waits out the rest of each 60 Hz frame itself.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 15.0;
  bool software = argc > 2 && std::strcmp(argv[2], "software") == 0;
  if (software) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 2;
  SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_RESIZABLE);
  if (!w) return 2;
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_SOFTWARE);
  if (!r) return 2;
  Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
  long frames = 0;
  bool quit = false;
  while (!quit && (SDL_GetTicks64() < end || frames == 0)) {
    Uint64 frameStart = SDL_GetTicks64();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    SDL_SetRenderDrawColor(r, 25, 25, 30, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    ++frames;
    if (software) {
      Uint64 spent = SDL_GetTicks64() - frameStart;
      if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
    }
  }
  SDL_Log("floor: %ld frames in %.1f s", frames, seconds);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
