#include "engine/backend/sdl/sdl_window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <thread>

#include "engine/app/application.h"
#include "engine/app/host.h"
#include "engine/backend/sdl/display_loss.h"
#include "engine/app/log.h"
#include "engine/backend/sdl/sdl_subsystems.h"
#include "engine/backend/sdl/window_renderer.h"

namespace eng {

namespace {

// Only reached through App::openUrl, which lets openable addresses through.
void openUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::write(std::string("window: cannot open address: ") + SDL_GetError());
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const Options& o, std::string* error) {
  // Touches come as finger events; mouse events SDL would copy from them
  // (and fingers copied from the mouse) would count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  std::string why;
  if (!acquireSdl(SDL_INIT_VIDEO, &why)) {
    Log::write("window: " + why);
    *error = kNoDisplay;
    return nullptr;
  }
  // These drivers open nothing a person could see.
  std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "dummy" || driver == "offscreen" || driver == "evdev") {
    releaseSdl(SDL_INIT_VIDEO);
    *error = kNoDisplay;
    return nullptr;
  }

  std::unique_ptr<SdlWindow> w(new SdlWindow());
  DriverAllocations drivers;  // the window and its renderer may bring up Mesa
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(o.width, 1), std::max(o.height, 1),
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    *error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;  // the destructor releases the video subsystem
  }
  watchForDisplayLoss(SDL_GetCurrentVideoDriver());
  WindowRenderer made = createWindowRenderer(w->window_, o.vsync);
  w->sdlRenderer_ = made.renderer;
  if (!w->sdlRenderer_) {
    *error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  w->renderer_ = std::make_unique<SdlRenderer>(w->sdlRenderer_, o.contentRoot, made.drawsIntoWindow, o.keptPictures);
  w->updateSize();
  w->interval_ = 1.0 / w->refreshRate();
  App::setUrlOpener(openUrl);
  // A desktop has no share sheet: the text goes to the clipboard, and a
  // toast says so.
  SdlWindow* self = w.get();
  App::setTextSharer([self](const std::string& text) {
    if (Host::shareText(text)) return;  // the browser's page shares it
    if (SDL_SetClipboardText(text.c_str()) == 0) {
      self->toast_.show("Copied to the clipboard - paste it to share");
    } else {
      // No clipboard: the text itself, to be read and typed.
      Log::write(std::string("window: cannot copy the share text: ") + SDL_GetError());
      self->toast_.show(text, 6.f);
    }
  });
  App::setNoticeShower([self](const std::string& text) { self->toast_.show(text, 5.f); });
  return w;
}

SdlWindow::~SdlWindow() {
  if (sdlRenderer_) {
    App::setUrlOpener(nullptr);
    App::setTextSharer(nullptr);
    App::setNoticeShower(nullptr);
  }
  renderer_.reset();  // its textures go before the SDL renderer
  DriverAllocations drivers;  // tearing down Mesa's context allocates too
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  releaseSdl(SDL_INIT_VIDEO);
}

void SdlWindow::updateSize() {
  SDL_GetWindowSize(window_, &winW_, &winH_);
  if (SDL_GetRendererOutputSize(sdlRenderer_, &outW_, &outH_) != 0) {
    outW_ = winW_;
    outH_ = winH_;
  }
  winW_ = std::max(winW_, 1);
  winH_ = std::max(winH_, 1);
  outW_ = std::max(outW_, 1);
  outH_ = std::max(outH_, 1);
  view_ = letterbox(outW_, outH_);
  tracker_.setViewport(view_);
}

Vec2 SdlWindow::toPixels(float x, float y) const {
  return {x * static_cast<float>(outW_) / winW_, y * static_cast<float>(outH_) / winH_};
}

// Every queued event is taken, with SDL_PeepEvents and not SDL_PollEvent.
// SDL ends a poll cycle at a sentinel it puts at the end of the queue, and
// the wait in waitEvents puts one there before it blocks: the event that
// ends the wait lands behind it. A poll loop right after that wake stopped
// at the sentinel and saw no event, and the press waited for the next frame,
// a frame cap later (17 ms from a click to the pressed button instead of
// under 1 ms; tools/bench/latency.py measures it).
void SdlWindow::pumpEvents() {
  updateSize();
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(e);
  if (Input* in = Input::current()) tracker_.endFrame(*in);
}

bool SdlWindow::waitEvents(double seconds) {
  if (seconds <= 0) {
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
  }
  // Rounded up: waking a little early would only wait again.
  double ms = std::ceil(seconds * 1000.0);
  int timeout = ms > 1e6 ? 1000000 : static_cast<int>(ms);
  return SDL_WaitEventTimeout(nullptr, timeout) == 1;
}

bool SdlWindow::waitOutInterval(double seconds) {
  using Clock = std::chrono::steady_clock;
  auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (;;) {
    double left = std::chrono::duration<double>(end - Clock::now()).count();
    if (left <= 0) return false;
    // Whole milliseconds for the wait, the rest slept: the interval is not
    // overrun.
    int ms = static_cast<int>(left * 1000.0);
    if (ms <= 0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(left));
      return false;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms) != 1) continue;
    bool move = e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERMOTION;
    bool wasStill = std::chrono::duration<double>(Clock::now() - lastMove_).count() >= interval_;
    handle(e);
    if (!move || wasStill) return true;
  }
}

void SdlWindow::wake() {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
}

bool SdlWindow::takeRedraw() {
  bool r = redraw_;
  redraw_ = false;
  return r;
}

double SdlWindow::dueIn() const {
  if (!toast_.visible()) return 1e30;
  return std::chrono::duration<double>(toast_.until() - Toast::Clock::now()).count();
}

int SdlWindow::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

void SdlWindow::handle(const SDL_Event& e) {
  Input& in = *Input::current();
  switch (e.type) {
    case SDL_QUIT:
      App::quit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) App::quit();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSize();
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
        redraw_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) tracker_.cancel(in);
      break;
    case SDL_RENDER_DEVICE_RESET:
      renderer_->forgetTextures();
      redraw_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
      renderer_->dropKeptFrame();
      redraw_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        tracker_.press(in, TouchTracker::Mouse, 0, toPixels(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      lastMove_ = std::chrono::steady_clock::now();
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        tracker_.move(TouchTracker::Mouse, 0, toPixels(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        tracker_.release(in, TouchTracker::Mouse, 0, toPixels(e.button.x, e.button.y));
      break;
    // Finger positions are fractions of the window.
    case SDL_FINGERDOWN:
      tracker_.press(in, TouchTracker::Finger, e.tfinger.fingerId, {e.tfinger.x * outW_, e.tfinger.y * outH_});
      break;
    case SDL_FINGERMOTION:
      lastMove_ = std::chrono::steady_clock::now();
      tracker_.move(TouchTracker::Finger, e.tfinger.fingerId, {e.tfinger.x * outW_, e.tfinger.y * outH_});
      break;
    case SDL_FINGERUP:
      tracker_.release(in, TouchTracker::Finger, e.tfinger.fingerId, {e.tfinger.x * outW_, e.tfinger.y * outH_});
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) in.pushBackKey();
      if (e.key.keysym.sym == SDLK_F12) screenshot();
      break;
    default:
      break;
  }
}

std::string SdlWindow::screenshot() {
  namespace fs = std::filesystem;
  if (App::dataPath().empty()) {  // nowhere to keep it, and never the working folder
    Log::write("screenshot not taken: no data folder");
    return {};
  }
  std::error_code ec;
  fs::create_directories(App::dataPath(), ec);
  std::time_t now = std::time(nullptr);
  char stamp[32] = "screenshot";
  if (std::tm tm{}; localtime_r(&now, &tm)) std::strftime(stamp, sizeof stamp, "screenshot-%Y%m%d-%H%M%S", &tm);
  std::string path = App::dataPath() + "/" + stamp + ".png";
  for (int n = 2; fs::exists(path, ec); ++n) path = App::dataPath() + "/" + stamp + "-" + std::to_string(n) + ".png";

  std::string error;
  if (!renderer_->savePng(path, &error)) {
    Log::write("screenshot failed: " + error);
    return {};
  }
  Log::write("screenshot saved: " + path);
  return path;
}

}  // namespace eng
