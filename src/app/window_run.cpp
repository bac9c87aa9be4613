#include "app/window_run.h"

#include <chrono>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <algorithm>

#include "app/driver_requests.h"
#include "app/frame_drawer.h"
#include "app/frame_times.h"
#include "app/made_ahead.h"
#include "app/level_link.h"
#include "driver/driver.h"
#include "driver/line_reader.h"
#include "engine/app/application.h"
#include "app/exit_codes.h"
#include "engine/app/host.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/sdl/sdl_audio_out.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/render/changed_region.h"
#include "engine/render/render_system.h"

namespace tintrail {

namespace {

// Reads driver requests on a thread of its own with the driver's bounded
// reader and hands them to the frame loop, so the window stays responsive
// while stdin is quiet. The thread holds only the shared queue, never the
// feed: at the end it is joined when input has ended, otherwise left to
// finish on its own (a read of stdin cannot be interrupted), touching
// nothing that has gone.
class LineFeed {
 public:
  LineFeed() : state_(std::make_shared<State>()) {
    std::shared_ptr<State> st = state_;
    thread_ = std::thread([st] {
      LineReader reader(std::cin);
      while (std::optional<RequestLine> line = reader.next()) {
        std::lock_guard<std::mutex> lock(st->m);
        st->lines.push_back(std::move(*line));
        if (st->open) eng::SdlWindow::wake();
      }
      std::lock_guard<std::mutex> lock(st->m);
      st->done = true;
      if (st->open) eng::SdlWindow::wake();
    });
  }
  ~LineFeed() {
    bool done;
    {
      std::lock_guard<std::mutex> lock(state_->m);
      state_->open = false;  // no more wake-ups for a window that is going
      done = state_->done;
    }
    if (done)
      thread_.join();
    else
      thread_.detach();
  }
  LineFeed(const LineFeed&) = delete;
  LineFeed& operator=(const LineFeed&) = delete;

  bool next(RequestLine* out, bool* ended) {
    std::lock_guard<std::mutex> lock(state_->m);
    *ended = state_->done && state_->lines.empty();
    if (state_->lines.empty()) return false;
    *out = std::move(state_->lines.front());
    state_->lines.pop_front();
    return true;
  }

 private:
  struct State {
    std::mutex m;
    std::deque<RequestLine> lines;
    bool done = false;
    bool open = true;
  };
  std::shared_ptr<State> state_;
  std::thread thread_;
};

// Puts frames on screen, but only pictures that differ from the one shown:
// presenting the same picture again costs the compositor and the GPU (on a
// phone, the battery) and shows nothing new.
class Presenter {
 public:
  explicit Presenter(eng::SdlWindow& w) : window_(w) {}
  // Builds the frame's picture; draws and presents it if it changed.
  // Returns whether it did.
  bool show() {
    eng::RenderList list;
    list.width = window_.width();
    list.height = window_.height();
    if (auto* rs = eng::RenderSystem::current()) rs->build(list);
    window_.addOverlay(list);
    bool lost = window_.takeRedraw();
    if (shown_ && !lost && list == *shown_) return false;
    // Only the part that changed is drawn again (on a software rasteriser
    // a whole frame costs many times a small change).
    eng::ChangedRegion region;
    if (shown_ && !lost)
      region = eng::changedRegion(*shown_, list);
    else
      region.whole = true;
    window_.renderer().drawChanged(list, region);
    shown_ = std::move(list);
    if (afterFirst) std::exchange(afterFirst, nullptr)();
    return true;
  }
  // Called once, after the first picture is presented.
  std::function<void()> afterFirst;
  // Draws the current picture even if unchanged (before a screenshot).
  void redraw() {
    shown_.reset();
    show();
  }

 private:
  eng::SdlWindow& window_;
  std::optional<eng::RenderList> shown_;
};

// Everything the window loop uses, on the heap and owned by the loop: in the
// browser the page drives the frames after run() has returned.
class WindowSession {
 public:
  WindowSession(std::unique_ptr<eng::Engine> engine, const Options& o)
      : engine_(std::move(engine)), o_(o), times_(o.frameTimes) {}
  // A run that ends while its sound device is still opening (a few frames
  // long) waits for it with everything still held, as a longer run would
  // have it, before closing anything; muted, or the music and a click that
  // waited for the device would sound as the game closes.
  ~WindowSession() {
    if (sound_) sound_->finishOpening();
  }

  bool open(const std::string& scene, std::string* err) {
    if (!times_.error().empty()) {
      *err = "--frame-times: " + times_.error();
      return false;
    }
    eng::SdlWindow::Options wo;
    wo.width = o_.width;
    wo.height = o_.height;
    wo.title = eng::App::program().title;
    wo.contentRoot = engine_->content.root();
    if (eng::Host::keepsWorkFiles()) wo.keptPictures = eng::App::dataFile("pictures");
    window_ = eng::SdlWindow::create(wo, err);
    if (!window_) return false;
    // The sound device opens once the first frame is on screen (loading
    // SDL_mixer binds some thirty libraries); what the first frames ask
    // for waits for it (SdlAudioOut).
    if (auto* audio = eng::AudioSystem::current()) {
      auto out = std::make_unique<eng::SdlAudioOut>(engine_->content.root());
      sound_ = out.get();
      audio->setOutput(std::move(out));
    }
    applyWindowSize(window_->width(), window_->height());
    engine_->scenes.loadNow(scene);
    presenter_ = std::make_unique<Presenter>(*window_);
    if (eng::SdlAudioOut* sound = sound_) presenter_->afterFirst = [sound] { sound->start(); };
    ahead_ = std::make_unique<MadeAhead>(*window_);
    if (o_.driver) startDriver();
    interval_ = 1.0 / std::max(1, window_->refreshRate());
    last_ = clock::now();
    return true;
  }

  // One pass of the loop; false once the game is over.
  //
  // Pacing. A frame runs when something is due: at the display's rate while
  // anything moves, at the next timed wait otherwise, at once on input. In
  // between, the loop blocks on the event queue. Vsync paces presents where
  // the driver honours it; the cap below holds where it does not (or when a
  // frame presents nothing), so the loop never spins. Where the host paces
  // the calls itself (the browser's animation frames) the loop never waits.
  bool frame() {
    if (over()) return false;
    if (driver_) return driverStep();
    const auto begun = clock::now();
    window_->pumpEvents();
    applyWindowSize(window_->width(), window_->height());
    auto start = clock::now();
    double elapsed = std::chrono::duration<double>(start - last_).count();
    last_ = start;
    // After a stall, do not jump ahead; time spent idle on purpose passes
    // in full (nothing was due in it, so nothing jumps).
    float dt = static_cast<float>(std::min(elapsed - idle_, 0.1) + idle_);
    // The page's address names a level after '#' (at the start, or changed since).
    if (std::string fragment; eng::Host::takeNewAddressFragment(&fragment)) openLevelLink(fragment);
    engine_->frame(dt);
    ++frames_;
    bool changed = presenter_->show();
    const auto presented = clock::now();
    if (over() || eng::Host::pacesFrames()) {
      times_.write(begun, presented, presented);
      return !over();  // nothing to wait for after the last frame
    }
    double due = changed ? 0.0 : std::min(engine_->dueIn(), window_->dueIn());
    auto before = clock::now();
    // Spare time before the next frame makes ahead what the scene's first
    // taps will need: no piece begun with less than half an interval left
    // (one takes a few ms at most), none once input waits.
    double spare = std::min(std::max(interval_ - seconds(before - start), due), kLongestSpare);
    ahead_->run([&] { return seconds(clock::now() - before) + interval_ / 2 < spare && !window_->waitEvents(0); },
                spare >= kStill);
    double spent = seconds(clock::now() - before);
    times_.write(begun, presented, clock::now());
    // The cap: one frame per display interval at most, but a press, a
    // release or a key ends it (its answer is drawn at once, as a bare
    // program that redraws on the event would); pointer moves wait for the
    // next interval, gathered into one touch.
    double capLeft = interval_ - seconds(clock::now() - start);
    bool input = capLeft > 0 && window_->waitOutInterval(capLeft);
    // Nothing due: block until it is, or until input arrives.
    double dueLeft = due - spent;
    if (!input && dueLeft > std::max(capLeft, 0.0)) window_->waitEvents(dueLeft - std::max(capLeft, 0.0));
    idle_ = due > 0 ? std::chrono::duration<double>(clock::now() - before).count() : 0.0;
    return true;
  }

 private:
  using clock = std::chrono::steady_clock;
  static double seconds(clock::duration d) { return std::chrono::duration<double>(d).count(); }
  static constexpr double kLongestSpare = 3600;  // nothing due, as seconds
  static constexpr double kStill = 0.25;          // nothing due for this long: the screen stands still

  bool over() const { return eng::App::quitRequested() || (o_.frames >= 0 && frames_ >= o_.frames); }

  void startDriver() {
    driver_ = std::make_unique<Driver>(*engine_);
    driver_->setDt(static_cast<float>(o_.dt));
    driver_->afterFrame = [this] {
      window_->pumpEvents();
      applyWindowSize(window_->width(), window_->height());
      presenter_->show();
    };
    addProgramRequests(*driver_, [this](const std::string& path, std::string* e) {
      presenter_->redraw();
      return window_->renderer().savePng(path, e);
    });
    feed_ = std::make_unique<LineFeed>();
  }

  // Scripted: the driver decides when frames run.
  bool driverStep() {
    RequestLine line;
    bool ended = false;
    if (feed_->next(&line, &ended)) {
      std::string answer = driver_->answer(line);
      if (!answer.empty()) std::cout << answer << std::endl;
      return !driver_->quitting();
    }
    if (ended) return false;
    window_->pumpEvents();
    presenter_->show();
    window_->waitEvents(0.25);  // a request line or a window event wakes it
    return true;
  }

  // Destroyed in reverse: the driver and the window before the engine.
  std::unique_ptr<eng::Engine> engine_;
  Options o_;
  std::unique_ptr<eng::SdlWindow> window_;
  eng::SdlAudioOut* sound_ = nullptr;  // owned by the engine's audio
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<MadeAhead> ahead_;
  std::unique_ptr<Driver> driver_;
  std::unique_ptr<LineFeed> feed_;
  double interval_ = 1.0 / 60;
  clock::time_point last_;
  double idle_ = 0;  // seconds blocked with nothing due since the last frame
  long long frames_ = 0;
  FrameTimes times_;
};

}  // namespace

int runWindow(std::unique_ptr<eng::Engine> engine, const Options& o, const std::string& scene) {
  auto session = std::make_shared<WindowSession>(std::move(engine), o);
  std::string err;
  if (!session->open(scene, &err)) {
    std::cerr << "tintrail: " << err << "\n";
    return tintrail::exit_code::kNoDisplay;
  }
  eng::Host::runFrames([session] { return session->frame(); });
  return tintrail::exit_code::kDone;
}

}  // namespace tintrail
