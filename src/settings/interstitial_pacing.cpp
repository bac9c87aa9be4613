#include "settings/interstitial_pacing.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

int wholeNumber(const nlohmann::json& v, const char* key, int min, int max) {
  if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
    throw std::invalid_argument(std::string("\"") + key + "\" must be a whole number from " + std::to_string(min) +
                                " to " + std::to_string(max));
  return v.get<int>();
}

}  // namespace

InterstitialPacing InterstitialPacing::fromJson(const nlohmann::json& j) {
  if (!j.is_object()) throw std::invalid_argument("the interstitial pacing is an object");
  InterstitialPacing p;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "everyEndedLevels") {
      p.everyEndedLevels = wholeNumber(*it, "everyEndedLevels", 1, 1000);
    } else if (k == "minSecondsApart") {
      if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
          it->get<double>() > 24 * 3600)
        throw std::invalid_argument("\"minSecondsApart\" must be a number of seconds from 0 to 86400");
      p.minSecondsApart = it->get<double>();
    } else if (k == "fromLevel") {
      p.fromLevel = wholeNumber(*it, "fromLevel", 1, 1000000);
    } else {
      throw std::invalid_argument("unknown interstitial setting \"" + k + "\"");
    }
  }
  return p;
}
