// Level play: one frame while every ball drives, and a whole level from
// load to win (the solver's plan dragged in as touches) as fast as the
// machine can simulate it.
#include "build_info.h"
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/modules.h"
#include "app/register.h"
#include "level/live_level.h"
#include "engine/app/application.h"
#include "engine/loop/engine.h"
#include "engine/content/objects.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "level/level_detail_manager.h"
#include "level/line_control_manager.h"
#include "level/line_drawer_ray.h"
#include "level/park_spot.h"
#include "pack_files.h"
#include "progress/progress_file.h"
#include "progress/save_system.h"
#include "solver/level_reader.h"
#include "solver/solver.h"

namespace {

namespace solver = tintrail::solver;

struct LevelRun {
  explicit LevelRun(int level, std::string pack = "") : pack_(std::move(pack)) {
    namespace fs = std::filesystem;
    // A folder of this run's own: two benchmark runs at once (other
    // worktrees, other builds) must not empty each other's.
    fs::path dir = fs::path(TINTRAIL_BENCH_SCRATCH) / ("level-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::App::setDataPath(dir.string());
    eng::Prefs::reset();
    tintrail::registerAllComponents();
    engine = std::make_unique<eng::Engine>(TINTRAIL_SOURCE_CONTENT);
    tintrail::installModules(*engine);
    eng::Screen::setSize(540, 960);
    engine->content.loadSceneList();
    load(level);
  }
  // (Re)loads the level scene on level n and runs past the turn wait. From
  // the second load on the scene comes from the parsed-content cache, as in
  // the game.
  void load(int level) {
    Player p;
    p.LoadPLayer();
    ProgressRecord book = ProgressFile::Load();
    book.playing = pack_;  // empty: the first pack, whose counters are the record's
    if (pack_.empty()) {
      p.temp_level = level;
    } else {
      book.pack(pack_).open = std::max(book.pack(pack_).open, level);
      book.pack(pack_).next = level;
    }
    SaveSystem::SavePlayer(p);
    ProgressFile::Save(book);
    eng::Time::setTimeScale(1.f);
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
  // Drags the solver's plan for the built level into the input queue, as
  // the bot does through the driver: down on the ball, one move per finger
  // point, up on the spot.
  void dragPlan(const solver::LevelModel& model, const solver::Solution& plan) {
    eng::Camera* cam = eng::Camera::main();
    auto screen = [cam](eng::Vec2 w) { return cam->worldToScreen(eng::Vec3(w.x, w.y, 0)).xy(); };
    eng::Input& in = engine->input;
    for (const auto& b : plan.balls) {
      in.pushTouch(eng::TouchPhase::Began, screen(model.balls[static_cast<size_t>(b.ball)].position));
      for (eng::Vec2 p : b.finger) in.pushTouch(eng::TouchPhase::Moved, screen(p));
      in.pushTouch(eng::TouchPhase::Moved, screen(b.spot));
      in.pushTouch(eng::TouchPhase::Ended, screen(b.spot));
    }
  }
  solver::LevelModel model() const {
    eng::GameObject* holder = eng::Objects::findByPath("/Levels");
    std::string why;
    auto m = holder && holder->childCount() ? tintrail::modelOfLiveLevel(*holder->child(0), &why) : std::nullopt;
    if (!m) throw std::runtime_error("no level to model: " + why);
    return *m;
  }
  bool failed() const {
    eng::GameObject* p = eng::Objects::findByPath("/Canvas/FailPanel");
    return p && p->activeInHierarchy();
  }
  bool won() {
    for (auto* s : eng::Objects::findWithTag("park"))
      if (!s->getComponent<ParkSpot>()->isParked) return false;
    return true;
  }
  bool driving() const {
    for (auto* b : eng::Objects::findWithTag("car"))
      if (b->getComponent<LineDrawerRay>()->moving) return true;
    return false;
  }
  std::unique_ptr<eng::Engine> engine;

 private:
  std::string pack_;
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
      run->load(level);
      run->driveAll();
      frames = 0;
      state.ResumeTiming();
    }
  }
  state.counters["level"] = level;
  state.counters["balls"] = static_cast<double>(eng::Objects::findWithTag("car").size());
}
BENCHMARK(BM_LevelFrameWhileDriving)->Unit(benchmark::kMicrosecond);

// The heaviest level of pack k of content/packs.json (the most balls, then
// the most pieces): its number, from 1.
int heaviestPackLevel(const bench::PackFiles& pack) {
  int best = 1;
  std::pair<size_t, size_t> most{0, 0};
  for (size_t j = 0; j < pack.files.size(); ++j) {
    const solver::LevelModel m = solver::readLevelFile(pack.files[j], TINTRAIL_SOURCE_CONTENT);
    const std::pair<size_t, size_t> weight{
        m.balls.size(), m.walls.size() + m.sweepers.size() + m.zones.size() + m.gates.size() + m.switches.size()};
    if (weight > most) {
      most = weight;
      best = static_cast<int>(j) + 1;
    }
  }
  return best;
}

// One frame of pack k's heaviest level while its balls drive along the
// solver's plan (straight paths would meet the pieces and end the run) and
// its sweepers and gates move. k = 0, the first pack's heaviest driven the
// same way, is the figure the other packs are measured against, with
// BM_LevelFrameWhileDriving (straight paths, the 49 levels' figure).
void BM_PackLevelFrameWhileDriving(benchmark::State& state) {
  const auto& packs = bench::packFiles();
  const size_t k = static_cast<size_t>(state.range(0));
  if (k >= packs.size()) {
    state.SkipWithError("no such pack");
    return;
  }
  const int level = heaviestPackLevel(packs[k]);
  auto run = std::make_unique<LevelRun>(level, k == 0 ? "" : packs[k].id);
  const solver::LevelModel model = run->model();
  const solver::Solution plan = solver::solveLevel(model);
  if (!plan.solved) {
    state.SkipWithError(("the solver found no plan: " + plan.reason).c_str());
    return;
  }
  // Loads the level, drags the plan in and runs to the drive's start.
  auto start = [&] {
    run->load(level);
    run->dragPlan(model, plan);
    for (int i = 0; i < 600 && !run->driving(); ++i) run->engine->frame(1.f / 60.f);
  };
  start();
  int frames = 0, runs = 0, stillDriving = 0;
  for (auto _ : state) {
    run->engine->frame(1.f / 60.f);
    if (++frames == 30) {  // keep the balls on the move
      state.PauseTiming();
      ++runs;
      stillDriving += run->driving() && !run->failed();
      start();
      frames = 0;
      state.ResumeTiming();
    }
  }
  // Every timed run of 30 frames ended with the balls still driving.
  if (stillDriving < runs) state.SkipWithError("the balls stopped driving within 30 frames");
  state.counters["level"] = level;
  state.counters["balls"] = static_cast<double>(model.balls.size());
}
BENCHMARK(BM_PackLevelFrameWhileDriving)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// Scene load, the turn wait, every path dragged frame by frame and the
// drive to the win. A plan that fails ends the benchmark with an error
// instead of waiting for a win that cannot come.
void BM_WholeLevelLoadToWin(benchmark::State& state) {
  static int level = heaviestLevel();
  static const auto [model, plan] = [] {
    LevelRun probe(level);
    solver::LevelModel m = probe.model();
    return std::pair{m, solver::solveLevel(m)};
  }();
  if (!plan.solved) {
    state.SkipWithError(("the solver found no plan: " + plan.reason).c_str());
    return;
  }
  constexpr long long kFrameLimit = 60 * 120;  // two minutes of game time
  LevelRun run(level);
  long long frames = 0;
  for (auto _ : state) {
    run.load(level);
    frames += 31;
    run.dragPlan(model, plan);
    long long played = 0;
    while (!run.won() && !run.failed() && played < kFrameLimit) {
      run.engine->frame(1.f / 60.f);
      ++played;
    }
    frames += played;
    if (!run.won()) {
      state.SkipWithError(run.failed() ? "the plan failed: the balls touched" : "no win within two minutes");
      break;
    }
  }
  state.counters["level"] = level;
  state.counters["simulated_fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevelLoadToWin)->Unit(benchmark::kMillisecond);

}  // namespace
