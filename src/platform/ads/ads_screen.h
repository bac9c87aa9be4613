// What the SDK has on screen, without any renderer: the displayed banners
// with their rectangle and art, and the full-screen ad on show with its
// countdown and close button. The ads module draws it over the game and
// hit-tests touches against it; the driver reports it.
//
// Layout works in density-independent points with the viewport 360 points
// wide (a common phone); rectangles are viewport pixels, origin top-left,
// y down.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ads_sdk.h"

namespace ads {

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct BannerOnScreen {
  int adId = 0;
  bool box = false;  // medium rectangle; otherwise a strip
  ScreenRect rect;
  std::string art;   // content-relative PNG
};

struct FullScreenOnScreen {
  int adId = 0;
  AdFormat format = AdFormat::Interstitial;
  ScreenRect body;         // the ad's content (a tap leaves for the advertiser)
  ScreenRect closeButton;
  bool closeVisible = false;
  bool rewardEarned = false;
  int secondsLeft = 0;     // of the video, or until the ad may be closed
  std::string title;       // e.g. "Test rewarded video"
  std::string caption;     // the countdown line
  std::string art;
};

struct AdsScreen {
  std::vector<BannerOnScreen> banners;
  std::optional<FullScreenOnScreen> fullScreen;
};

constexpr float kViewportPoints = 360.f;
constexpr const char* kBoxArt = "sprites/ads/ad_banner_box.png";
constexpr const char* kStripArt = "sprites/ads/ad_banner_strip.png";

// Rectangle of a banner of this size and position on a viewport.
ScreenRect bannerRect(const AdSize& size, AdPosition position, float viewW, float viewH);
// `framesPerSecond` turns frame counts into the seconds shown.
AdsScreen describeScreen(const SdkState& s, float viewW, float viewH, float framesPerSecond = 60.f);

}  // namespace ads
