// The desktop window: a resizable portrait window with its renderer, and
// the per-frame event pump that feeds touches, the back key and quit.
#pragma once
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/toast.h"
#include "engine/backend/sdl/touch_tracker.h"
#include "engine/render/letterbox.h"

namespace eng {

class SdlWindow {
 public:
  struct Options {
    int width = 540, height = 960;
    std::string title;  // the program's (App::program().title)
    std::string contentRoot;
    bool vsync = true;
    // Where the first frame's pictures are kept for the next start
    // (kept_pictures.h); empty for none.
    std::string keptPictures;
  };
  static constexpr const char* kNoDisplay = "no display: try --headless";

  // Null with *error set when there is no display to open a window on
  // (error is then exactly kNoDisplay) or the window cannot be made.
  static std::unique_ptr<SdlWindow> create(const Options& options, std::string* error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Once per frame: delivers touches and the back key to Input::current(),
  // window close to App::quit(), F12 to a screenshot in the data folder.
  void pumpEvents();
  // Blocks until an event arrives or `seconds` pass (events stay queued for
  // pumpEvents). True when an event is waiting.
  bool waitEvents(double seconds);
  // Waits out the rest of a display interval (`seconds`), taking the events
  // that come meanwhile as pumpEvents would: pointer moves only update the
  // touch (the next frame draws them, at the display's rate), but for the
  // first move of a pointer that had been still for an interval; that, and
  // anything else, a press, a release, a key, a window event, ends the wait
  // at once, so its answer is drawn now instead of a frame later. True when
  // it ended so.
  bool waitOutInterval(double seconds);
  // Wakes a waitEvents from any thread (e.g. a reader of stdin).
  static void wake();
  // True once after the window was exposed, restored or resized: what it
  // showed may be gone, present the frame again even if it is unchanged.
  bool takeRedraw();
  // Real seconds until the window's own drawing changes (the toast ends).
  double dueIn() const;
  // The display's refresh rate in frames per second (60 when unknown).
  int refreshRate() const;

  int width() const { return outW_; }  // drawable size in pixels
  int height() const { return outH_; }
  Viewport viewport() const { return view_; }
  SdlRenderer& renderer() { return *renderer_; }
  // Saves the last frame into the data folder; returns the path, or empty.
  std::string screenshot();
  // Draws what the window adds over the game (the share toast).
  void addOverlay(RenderList& list) const { toast_.appendTo(list); }

 private:
  SdlWindow() = default;
  void updateSize();
  Vec2 toPixels(float x, float y) const;  // window coordinates -> drawable pixels
  void handle(const SDL_Event& e);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  TouchTracker tracker_;
  int winW_ = 1, winH_ = 1, outW_ = 1, outH_ = 1;
  Viewport view_;
  Toast toast_;
  bool redraw_ = true;
  std::chrono::steady_clock::time_point lastMove_{};  // the pointer's last move
  double interval_ = 1.0 / 60;                        // the display's
};

}  // namespace eng
