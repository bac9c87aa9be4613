#include "platform/ads/ads_behaviour.h"

#include <cmath>
#include <stdexcept>

namespace ads {

namespace {

// Frames beyond an hour at 60 Hz are certainly a mistake.
constexpr int kMaxFrames = 60 * 60 * 60;

int frames(const nlohmann::json& j, const char* key, int min) {
  const auto& v = j[key];
  if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > kMaxFrames)
    throw std::invalid_argument(std::string("\"") + key + "\" must be a whole number of frames from " +
                                std::to_string(min) + " to " + std::to_string(kMaxFrames));
  return v.get<int>();
}

bool flag(const nlohmann::json& j, const char* key) {
  if (!j[key].is_boolean()) throw std::invalid_argument(std::string("\"") + key + "\" must be true or false");
  return j[key].get<bool>();
}

}  // namespace

void AdsBehaviour::merge(const nlohmann::json& j) {
  if (!j.is_object()) throw std::invalid_argument("the ads settings are an object");
  AdsBehaviour b = *this;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "fillRate") {
      if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 || it->get<double>() > 1)
        throw std::invalid_argument("\"fillRate\" must be a number from 0 to 1");
      b.fillRate = it->get<double>();
    } else if (k == "initLatencyFrames") {
      b.initLatencyFrames = frames(j, "initLatencyFrames", 1);
    } else if (k == "loadLatencyFrames") {
      b.loadLatencyFrames = frames(j, "loadLatencyFrames", 1);
    } else if (k == "presentLatencyFrames") {
      b.presentLatencyFrames = frames(j, "presentLatencyFrames", 0);
    } else if (k == "interstitialFrames") {
      b.interstitialFrames = frames(j, "interstitialFrames", 0);
    } else if (k == "videoFrames") {
      b.videoFrames = frames(j, "videoFrames", 1);
    } else if (k == "rewardType") {
      if (!it->is_string() || it->get<std::string>().size() > 64)
        throw std::invalid_argument("\"rewardType\" must be a short text");
      b.rewardType = it->get<std::string>();
    } else if (k == "rewardAmount") {
      if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1000000)
        throw std::invalid_argument("\"rewardAmount\" must be a whole number from 0 to 1000000");
      b.rewardAmount = it->get<int>();
    } else if (k == "failures") {
      if (!it->is_object()) throw std::invalid_argument("\"failures\" must be an object");
      for (auto f = it->begin(); f != it->end(); ++f) {
        const std::string& fk = f.key();
        bool* target = fk == "neverInitialise" ? &b.neverInitialise
                       : fk == "noFill"        ? &b.noFill
                       : fk == "networkError"  ? &b.networkError
                       : fk == "failToShow"    ? &b.failToShow
                       : fk == "duplicateReward" ? &b.duplicateReward
                                                 : nullptr;
        if (!target) throw std::invalid_argument("unknown failure \"" + fk + "\"");
        *target = flag(*it, fk.c_str());
      }
    } else {
      throw std::invalid_argument("unknown ads setting \"" + k + "\"");
    }
  }
  *this = b;
}

nlohmann::json AdsBehaviour::toJson() const {
  return {{"fillRate", fillRate},
          {"initLatencyFrames", initLatencyFrames},
          {"loadLatencyFrames", loadLatencyFrames},
          {"presentLatencyFrames", presentLatencyFrames},
          {"interstitialFrames", interstitialFrames},
          {"videoFrames", videoFrames},
          {"rewardType", rewardType},
          {"rewardAmount", rewardAmount},
          {"failures",
           {{"neverInitialise", neverInitialise},
            {"noFill", noFill},
            {"networkError", networkError},
            {"failToShow", failToShow},
            {"duplicateReward", duplicateReward}}}};
}

}  // namespace ads
