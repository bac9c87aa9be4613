// The floor for press latency: a bare SDL program that opens a window like
// the game's (540 x 960) and blocks on its events; a left button going down
// or coming up, and the pointer moving while it is down, redraw the window
// in another colour at once. Whatever the
// game takes beyond it, from an injected press to the frame that shows it,
// is the game's own (tools/bench/latency.py).
//
//   tintrail_press_floor [software] [--frame-times FILE]
//
// `software`: SDL's software renderer drawing into the window's memory, as
// the game draws where GL is only a software rasteriser; otherwise the
// accelerated renderer with vsync, as the game's GL path.
// `--frame-times`: a line per frame drawn, as the game's option of that name
// writes them (start on CLOCK_MONOTONIC, work from its events to the
// present, 0; ms): the floor of tools/bench/hitches.py.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {
double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

int main(int argc, char** argv) {
  bool software = false;
  std::FILE* times = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "software") == 0) software = true;
    if (std::strcmp(argv[i], "--frame-times") == 0 && i + 1 < argc && !(times = std::fopen(argv[++i], "w"))) return 2;
  }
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
  double begun = nowMs();
  while (!quit) {
    if (draw) {
      Uint8 shade = static_cast<Uint8>(25 + 40 * (changes % 5));
      SDL_SetRenderDrawColor(r, shade, shade, 30, 255);
      SDL_RenderClear(r);
      SDL_RenderPresent(r);
      draw = false;
      if (times) {
        double presented = nowMs();
        std::fprintf(times, "%.3f %.3f 0\n", begun, presented - begun);
        std::fflush(times);
      }
    }
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) break;
    begun = nowMs();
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
  if (times) std::fclose(times);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
