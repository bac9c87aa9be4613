// The game's level generator: every seed of a band made and proven once,
// timed one by one; the median and the worst are the figures that matter
// (docs/performance.md). Run on one core: taskset -c 2 ./build-release/tintrail_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "generator/generator.h"

namespace {

using namespace tintrail::generator;

void BM_GenerateBand(benchmark::State& state) {
  const int band = static_cast<int>(state.range(0));
  const int seeds = static_cast<int>(state.range(1));
  std::vector<double> ms;
  int failed = 0;
  for (auto _ : state) {
    ms.clear();
    for (int s = 0; s < seeds; ++s) {
      const auto t0 = std::chrono::steady_clock::now();
      auto g = generateLevel({kGeneratorVersion, band, static_cast<uint32_t>(s)});
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      if (!g) ++failed;
      benchmark::DoNotOptimize(g);
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["seeds"] = seeds;
  if (failed > 0) state.SkipWithError("a seed gave no level");
}
BENCHMARK(BM_GenerateBand)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {1000}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// One level of a band and seed made, as the game makes the level after a
// linked one: the native side of the page's made-in-one-frame figure
// (tools/bench/web.py asks for the seeds it opened the page at, plus one).
void BM_GenerateOne(benchmark::State& state) {
  const LevelRecipe recipe{kGeneratorVersion, static_cast<int>(state.range(0)), static_cast<uint32_t>(state.range(1))};
  for (auto _ : state) {
    auto g = generateLevel(recipe);
    if (!g) state.SkipWithError("the seed gave no level");
    benchmark::DoNotOptimize(g);
  }
}
BENCHMARK(BM_GenerateOne)
    ->ArgsProduct({{3, 4, 5}, benchmark::CreateDenseRange(2, 9, 1)})
    ->Unit(benchmark::kMillisecond);

}  // namespace
