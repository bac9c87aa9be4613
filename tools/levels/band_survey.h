// The in-game generator over many seeds of one band: how many levels it
// proves, how hard they are, how long each takes (one core).
#pragma once
#include <cstdint>
#include <string>

namespace tintrail::levels {

struct SurveyOptions {
  int band = 1;
  int version = 0;  // 0: the newest this build makes
  uint32_t firstSeed = 0;
  int seeds = 100;
  std::string outDir;  // when set, every level file is written there as bBAND_sSEED.json
};

// Prints one line per band and returns false when a seed gave no level.
bool surveyBand(const SurveyOptions& opt);

}  // namespace tintrail::levels
