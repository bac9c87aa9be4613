#include "band_survey.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "generator/generator.h"

namespace tintrail::levels {

bool surveyBand(const SurveyOptions& opt) {
  std::vector<double> ms, difficulty;
  std::vector<int> attempts;
  int failed = 0;
  double minClearance = 1e9;
  for (int k = 0; k < opt.seeds; ++k) {
    const generator::LevelRecipe r{opt.version > 0 ? opt.version : generator::kGeneratorVersion, opt.band, opt.firstSeed + static_cast<uint32_t>(k)};
    const auto t0 = std::chrono::steady_clock::now();
    std::string why;
    auto g = generator::generateLevel(r, &why);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    if (!g) {
      ++failed;
      std::fprintf(stderr, "band %d seed %u: %s\n", r.band, r.seed, why.c_str());
      continue;
    }
    difficulty.push_back(g->solution.difficulty);
    attempts.push_back(g->attempts);
    minClearance = std::min(minClearance, static_cast<double>(g->planClearance));
    if (!opt.outDir.empty()) {
      std::ofstream out(opt.outDir + "/b" + std::to_string(r.band) + "_s" + std::to_string(r.seed) + ".json",
                        std::ios::binary);
      out << g->text;
    }
  }
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double maxMs = ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end());
  const double minD = difficulty.empty() ? 0.0 : *std::min_element(difficulty.begin(), difficulty.end());
  double meanAttempts = 0;
  for (int a : attempts) meanAttempts += a;
  if (!attempts.empty()) meanAttempts /= static_cast<double>(attempts.size());
  const int maxAttempts = attempts.empty() ? 0 : *std::max_element(attempts.begin(), attempts.end());
  std::printf(
      "band %d: %d seeds, %d proven; ms median %.1f max %.1f; difficulty min %.1f median %.1f; "
      "layouts per level mean %.2f max %d; plan clearance min %.2f\n",
      opt.band, opt.seeds, opt.seeds - failed, median(ms), maxMs, minD, median(difficulty), meanAttempts, maxAttempts,
      minClearance);
  return failed == 0;
}

}  // namespace tintrail::levels
