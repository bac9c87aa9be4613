#include "app/window_run.h"

#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>

#include "app/frame_drawer.h"
#include "driver/ads_requests.h"
#include "driver/driver.h"
#include "driver/ui_requests.h"
#include "engine/app/application.h"
#include "engine/app/exit_codes.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/sdl/sdl_audio_out.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace tintrail {

namespace {

// Reads driver requests on a thread of its own and hands them to the frame
// loop, so the window stays responsive while stdin is quiet.
class LineFeed {
 public:
  LineFeed() : thread_([this] {
    std::string line;
    while (std::getline(std::cin, line)) {
      std::lock_guard<std::mutex> lock(m_);
      lines_.push_back(line.size() > (1u << 20) ? std::string("{\"op\":\"too long\"}") : line);
    }
    std::lock_guard<std::mutex> lock(m_);
    done_ = true;
  }) {}
  ~LineFeed() { thread_.detach(); }
  bool next(std::string* out, bool* ended) {
    std::lock_guard<std::mutex> lock(m_);
    *ended = done_ && lines_.empty();
    if (lines_.empty()) return false;
    *out = lines_.front();
    lines_.erase(lines_.begin());
    return true;
  }

 private:
  std::mutex m_;
  std::vector<std::string> lines_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

int runWindow(eng::Engine& engine, const Options& o, const std::string& scene) {
  eng::SdlWindow::Options wo;
  wo.width = o.width;
  wo.height = o.height;
  wo.contentRoot = engine.content.root();
  std::string err;
  auto window = eng::SdlWindow::create(wo, &err);
  if (!window) {
    std::cerr << "tintrail: " << err << "\n";
    return eng::exit_code::kUsage;
  }
  if (auto* audio = eng::AudioSystem::current())
    audio->setOutput(std::make_unique<eng::SdlAudioOut>(engine.content.root()));
  applyWindowSize(window->width(), window->height());
  engine.scenes.loadNow(scene);

  auto drawFrame = [&] {
    eng::RenderList list;
    list.width = window->width();
    list.height = window->height();
    if (auto* rs = eng::RenderSystem::current()) rs->build(list);
    window->addOverlay(list);
    window->renderer().draw(list);
  };

  std::unique_ptr<Driver> driver;
  std::unique_ptr<LineFeed> feed;
  if (o.driver) {
    driver = std::make_unique<Driver>(engine);
    driver->setDt(static_cast<float>(o.dt));
    driver->worldToScreen = [](eng::Vec2 w) -> std::optional<eng::Vec2> {
      eng::Camera* cam = eng::Camera::main();
      if (!cam) return std::nullopt;
      return cam->worldToScreen(eng::Vec3(w.x, w.y, 0)).xy();
    };
    driver->afterFrame = [&] {
      window->pumpEvents();
      applyWindowSize(window->width(), window->height());
      drawFrame();
    };
    addScreenRequests(*driver, [&](const std::string& path, std::string* e) {
      drawFrame();
      return window->renderer().savePng(path, e);
    });
    addStoreRequests(*driver);
    addAdsRequests(*driver);
    feed = std::make_unique<LineFeed>();
  }

  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  long long frames = 0;
  while (!eng::App::quitRequested() && (o.frames < 0 || frames < o.frames)) {
    if (driver) {
      // Scripted: the driver decides when frames run.
      std::string line;
      bool ended = false;
      if (feed->next(&line, &ended)) {
        std::cout << driver->handle(line) << std::endl;
        if (driver->quitting()) break;
      } else if (ended) {
        break;
      } else {
        window->pumpEvents();
        drawFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      continue;
    }
    window->pumpEvents();
    applyWindowSize(window->width(), window->height());
    auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (dt > 0.1f) dt = 0.1f;  // after a stall, do not jump ahead
    engine.frame(dt);
    drawFrame();
    ++frames;
  }
  return eng::exit_code::kDone;
}

}  // namespace tintrail
