// The ad settings supplied with the build, from content/settings.json:
//   "bannerUnitId", "interstitialUnitId", "rewardedUnitId",
//   "rewardedInterstitialUnitId", "developerTestDeviceId",
//   "requestTestDeviceId", "sampleKeyword", "moreGamesLinks": [...]
// Read once per content folder. A missing or mistyped value reads as empty:
// the SDK then refuses the unit id and the game plays on without that ad.
#pragma once
#include <string>
#include <vector>

struct AdSettings {
  std::string bannerUnitId;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  std::string rewardedInterstitialUnitId;
  std::string developerTestDeviceId;
  std::string requestTestDeviceId;
  std::string sampleKeyword;
  std::vector<std::string> moreGamesLinks;  // only http(s) addresses are kept

  // The settings of the current content folder.
  static const AdSettings& current();
};
