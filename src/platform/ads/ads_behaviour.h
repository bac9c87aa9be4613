// How the stand-in SDK behaves: fill rate, latencies in frames and
// scripted failures. Read from the "ads" object of content/settings.json
// and changeable at run time (the automation driver).
//
//   "ads": {"fillRate": 1.0, "initLatencyFrames": 30, "loadLatencyFrames": 45,
//           "presentLatencyFrames": 0, "interstitialFrames": 180, "videoFrames": 600,
//           "rewardType": "coins", "rewardAmount": 1,
//           "failures": {"neverInitialise": false, "noFill": false, "networkError": false,
//                        "failToShow": false, "duplicateReward": false}}
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace ads {

struct AdsBehaviour {
  double fillRate = 1.0;        // chance that a load fills, 0..1
  int initLatencyFrames = 30;   // frames from initialise to its completion
  int loadLatencyFrames = 45;   // frames from a load to loaded / failed
  int presentLatencyFrames = 0; // frames a show takes before the ad is on screen
  int interstitialFrames = 180; // frames before an interstitial can be closed
  int videoFrames = 600;        // length of a rewarded video, in frames
  std::string rewardType = "coins";
  int rewardAmount = 1;
  bool neverInitialise = false; // initialisation never completes
  bool noFill = false;          // every load fails with "No fill"
  bool networkError = false;    // every load fails with a network error
  bool failToShow = false;      // every show fails
  bool duplicateReward = false; // a rewarded showing reports its reward twice

  // Applies the keys present in `j` (others keep their values). Throws
  // std::invalid_argument naming the key when a value has the wrong type
  // or is out of range; nothing is changed then.
  void merge(const nlohmann::json& j);
  nlohmann::json toJson() const;
};

}  // namespace ads
