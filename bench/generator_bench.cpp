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

}  // namespace
