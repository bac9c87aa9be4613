// Small value types of the ads SDK: formats, banner sizes and positions,
// rewards, the initialisation status.
#pragma once
#include <map>
#include <string>

namespace ads {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial };
const char* formatName(AdFormat f);

// Banner sizes in density-independent points. The smart banner spans the
// screen's width and takes the height the SDK picks for the screen.
struct AdSize {
  enum Kind { Fixed, Smart };
  Kind kind = Fixed;
  int width = 320, height = 50;
  static AdSize mediumRectangle() { return {Fixed, 300, 250}; }
  static AdSize smartBanner() { return {Smart, 0, 0}; }
};

enum class AdPosition { Top, Bottom };

struct Reward {
  std::string type;
  int amount = 0;
};

// Per-adapter readiness, as reported when initialisation completes.
struct InitializationStatus {
  std::map<std::string, bool> adapters;
};

}  // namespace ads
