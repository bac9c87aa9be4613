// Level play: one frame while every ball drives, and a whole level from
// load to win as fast as the machine can simulate it.
#include "build_info.h"
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/modules.h"
#include "app/register.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/objects.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "level/level_detail_manager.h"
#include "level/line_control_manager.h"
#include "level/line_drawer_ray.h"
#include "level/park_spot.h"
#include "progress/save_system.h"

namespace {

struct LevelRun {
  explicit LevelRun(int level) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "tintrail-bench-level";
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::App::setDataPath(dir.string());
    eng::Prefs::reset();
    tintrail::registerAllComponents();
    engine = std::make_unique<eng::Engine>(TINTRAIL_SOURCE_CONTENT);
    tintrail::installModules(*engine);
    eng::Screen::setSize(540, 960);
    Player p;
    p.LoadPLayer();
    p.temp_level = level;
    SaveSystem::SavePlayer(p);
    engine->content.loadSceneList();
    engine->scenes.loadNow("LEVEL_PLAY");
    for (int i = 0; i < 31; ++i) engine->frame(1.f / 60.f);
  }
  // Gives every ball the straight path to its spot and starts the drive,
  // as the last accepted path does.
  void driveAll() {
    auto spots = eng::Objects::findWithTag("park");
    for (auto* b : eng::Objects::findWithTag("car")) {
      auto* d = b->getComponent<LineDrawerRay>();
      for (auto* s : spots)
        if (colorName(s->getComponent<ParkSpot>()->car_color) == d->car) {
          d->all_positions.clear();
          eng::Vec2 from = b->position().xy(), to = s->position().xy();
          for (float t = 0.07f; t < 1.f; t += 0.07f) d->all_positions.push_back(from + (to - from) * t);
          d->all_positions.push_back(to);
        }
    }
    LineControlManager::Instance->EnableAllLines();
  }
  bool won() {
    for (auto* s : eng::Objects::findWithTag("park"))
      if (!s->getComponent<ParkSpot>()->isParked) return false;
    return true;
  }
  std::unique_ptr<eng::Engine> engine;
};

int heaviestLevel() {
  int best = 1;
  size_t most = 0;
  for (int n = 1; n < 100; ++n) {
    LevelRun probe(n);  // one at a time: each goes before the next
    auto* loader = eng::Objects::find("LevelDetailManager")->getComponent<LevelDetailManager>();
    if (loader->temp_level != n) break;  // past the last level
    size_t balls = eng::Objects::findWithTag("car").size();
    if (balls > most) {
      most = balls;
      best = n;
    }
  }
  return best;
}

void BM_LevelFrameWhileDriving(benchmark::State& state) {
  static int level = heaviestLevel();
  auto run = std::make_unique<LevelRun>(level);
  run->driveAll();
  int frames = 0;
  for (auto _ : state) {
    run->engine->frame(1.f / 60.f);
    if (++frames == 30) {  // keep the balls on the move
      state.PauseTiming();
      run.reset();  // the old scene goes before the new one registers
      run = std::make_unique<LevelRun>(level);
      run->driveAll();
      frames = 0;
      state.ResumeTiming();
    }
  }
  state.counters["level"] = level;
  state.counters["balls"] = static_cast<double>(eng::Objects::findWithTag("car").size());
}
BENCHMARK(BM_LevelFrameWhileDriving)->Unit(benchmark::kMicrosecond);

void BM_WholeLevelLoadToWin(benchmark::State& state) {
  static int level = heaviestLevel();
  long long frames = 0;
  for (auto _ : state) {
    LevelRun run(level);
    frames += 31;
    run.driveAll();
    while (!run.won() && frames < 100000000) {
      run.engine->frame(1.f / 60.f);
      ++frames;
    }
  }
  state.counters["simulated_fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevelLoadToWin)->Unit(benchmark::kMillisecond);

}  // namespace
