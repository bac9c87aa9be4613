// Solver time per committed level and for all of them.
#include "build_info.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "hint/hint_planner.h"
#include "pack_files.h"
#include "solver/hint_plan.h"
#include "solver/level_reader.h"
#include "solver/solver.h"

namespace {

using namespace tintrail::solver;

std::string levelPath(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "/levels/level_%02d.json", n);
  return std::string(TINTRAIL_SOURCE_CONTENT) + name;
}

void BM_SolveLevel(benchmark::State& state) {
  const std::string path = levelPath(static_cast<int>(state.range(0)));
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("no level file");
    return;
  }
  LevelModel l = readLevelFile(path, TINTRAIL_SOURCE_CONTENT);
  bool solved = true;
  for (auto _ : state) {
    Solution s = solveLevel(l);
    solved = solved && s.solved;
    benchmark::DoNotOptimize(s.totalLength);
  }
  state.counters["balls"] = static_cast<double>(l.balls.size());
  if (!solved) state.SkipWithError("not solved");
}
BENCHMARK(BM_SolveLevel)->DenseRange(1, 49)->Unit(benchmark::kMillisecond);

void BM_SolveAllLevels(benchmark::State& state) {
  std::vector<LevelModel> levels;
  for (int n = 1; n <= 49; ++n)
    if (std::filesystem::exists(levelPath(n))) levels.push_back(readLevelFile(levelPath(n), TINTRAIL_SOURCE_CONTENT));
  for (auto _ : state) {
    int solved = 0;
    for (const auto& l : levels) solved += solveLevel(l).solved ? 1 : 0;
    benchmark::DoNotOptimize(solved);
  }
  state.counters["levels"] = static_cast<double>(levels.size());
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every level of pack k of content/packs.json (0: the first pack's 49, the
// same work as BM_SolveAllLevels), and of every pack together (k = -1).
void BM_SolvePackLevels(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const auto& packs = bench::packFiles();
  std::vector<LevelModel> levels;
  for (int j = 0; j < static_cast<int>(packs.size()); ++j)
    if (k < 0 || j == k)
      for (const auto& f : packs[static_cast<size_t>(j)].files) levels.push_back(readLevelFile(f, TINTRAIL_SOURCE_CONTENT));
  if (levels.empty()) {
    state.SkipWithError("no such pack");
    return;
  }
  int solved = 0;
  for (auto _ : state) {
    solved = 0;
    for (const auto& l : levels) solved += solveLevel(l).solved ? 1 : 0;
    benchmark::DoNotOptimize(solved);
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  if (solved != static_cast<int>(levels.size())) state.SkipWithError("a level was not solved");
}
BENCHMARK(BM_SolvePackLevels)->DenseRange(-1, 4)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// A hint from scratch for each level: the routes, then the widest margin
// that has a plan (what a hint costs when nothing is cached).
void BM_HintFromScratch(benchmark::State& state) {
  const std::string path = levelPath(static_cast<int>(state.range(0)));
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("no level file");
    return;
  }
  LevelModel l = readLevelFile(path, TINTRAIL_SOURCE_CONTENT);
  Hint h;
  for (auto _ : state) {
    Routes r = buildRoutes(l);
    h = planHint(l, r, {});
    benchmark::DoNotOptimize(h.found);
  }
  state.counters["margin"] = h.margin;
  if (!h.found) state.SkipWithError("no hint");
}
BENCHMARK(BM_HintFromScratch)->DenseRange(1, 49)->Unit(benchmark::kMillisecond);

// From the tap on the hint button to the first trail: the planner starts
// with the press, with nothing cached (a new planner each time), on its own
// thread; the time until the hint is there, on the wall clock, and the CPU
// of the whole process.
namespace {
void firstHintAfterTap(benchmark::State& state, const std::string& path) {
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("no level file");
    return;
  }
  LevelModel l = readLevelFile(path, TINTRAIL_SOURCE_CONTENT);
  const DrawnPaths none(l.balls.size());
  bool found = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto planner = std::make_unique<tintrail::HintPlanner>();
    state.ResumeTiming();
    // Asked again as the game's frames do, here every millisecond.
    std::shared_ptr<const Hint> h;
    while (!(h = planner->hint(l, none))) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    found = found && h && h->found;
    state.PauseTiming();
    planner.reset();
    state.ResumeTiming();
  }
  if (!found) state.SkipWithError("no hint");
}
}  // namespace

// The first pack's levels, by number.
void BM_FirstHintAfterTap(benchmark::State& state) {
  firstHintAfterTap(state, levelPath(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_FirstHintAfterTap)->DenseRange(1, 49)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The other packs' levels: pack k of content/packs.json, level n of it.
void BM_FirstHintAfterTapInPack(benchmark::State& state) {
  const auto& packs = bench::packFiles();
  const auto k = static_cast<size_t>(state.range(0));
  const auto n = static_cast<size_t>(state.range(1));
  if (k >= packs.size() || n < 1 || n > packs[k].files.size()) {
    state.SkipWithError("no such level");
    return;
  }
  firstHintAfterTap(state, packs[k].files[n - 1]);
}
BENCHMARK(BM_FirstHintAfterTapInPack)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 4, 1), benchmark::CreateDenseRange(1, 25, 1)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
