// How often an interstitial may follow the end of a level, from the
// "interstitials" object of content/settings.json:
//
//   "interstitials": {"everyEndedLevels": 1, "minSecondsApart": 0, "fromLevel": 1}
//
// everyEndedLevels N: at most one interstitial per N ended levels (won or
// failed); minSecondsApart S: at least S seconds of real time between two
// shown; fromLevel L: none after a level numbered below L. The defaults
// (1, 0, 1) show one after every ended level.
#pragma once
#include <nlohmann/json.hpp>

struct InterstitialPacing {
  int everyEndedLevels = 1;
  double minSecondsApart = 0;
  int fromLevel = 1;

  // Keys absent keep their defaults. Throws std::invalid_argument naming
  // the key for a wrong type or a value out of range.
  static InterstitialPacing fromJson(const nlohmann::json& j);
};
