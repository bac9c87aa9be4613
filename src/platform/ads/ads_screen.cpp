#include "platform/ads/ads_screen.h"

#include <algorithm>
#include <cmath>

namespace ads {

ScreenRect bannerRect(const AdSize& size, AdPosition position, float viewW, float viewH) {
  float pt = viewW / kViewportPoints;
  float w, h;
  if (size.kind == AdSize::Smart) {
    // Full width; the height a smart banner takes for the screen's height.
    float heightPt = viewH / pt;
    w = viewW;
    h = (heightPt <= 400.f ? 32.f : heightPt <= 720.f ? 50.f : 90.f) * pt;
  } else {
    w = std::min(viewW, size.width * pt);
    h = std::min(viewH, size.height * pt);
  }
  float x = (viewW - w) * 0.5f;
  float y = position == AdPosition::Top ? 0.f : viewH - h;
  return {x, y, w, h};
}

AdsScreen describeScreen(const SdkState& s, float viewW, float viewH, float framesPerSecond) {
  AdsScreen out;
  for (const AdInfo& a : s.ads) {
    if (a.format != AdFormat::Banner || a.status != AdStatus::Loaded || a.hidden) continue;
    bool box = a.size.kind == AdSize::Fixed && a.size.height > 100;
    out.banners.push_back({a.id, box, bannerRect(a.size, a.position, viewW, viewH), box ? kBoxArt : kStripArt});
  }
  if (s.showing) {
    const ShowingInfo& sh = *s.showing;
    FullScreenOnScreen f;
    f.adId = sh.adId;
    f.format = sh.format;
    f.rewardEarned = sh.rewardEarned;
    long long left = std::max(0LL, sh.endFrame - s.frame);
    f.secondsLeft = static_cast<int>(std::ceil(static_cast<double>(left) / framesPerSecond));
    bool rewarded = sh.format != AdFormat::Interstitial;
    f.title = sh.format == AdFormat::Interstitial ? "Test interstitial"
              : sh.format == AdFormat::Rewarded   ? "Test rewarded video"
                                                  : "Test rewarded interstitial";
    if (rewarded)
      f.caption = sh.rewardEarned ? "Reward earned" : "Reward in " + std::to_string(f.secondsLeft) + " s";
    else
      f.caption = left > 0 ? "You can close this ad in " + std::to_string(f.secondsLeft) + " s" : "Test ad";
    // Closing a rewarded ad early forfeits the reward, as players know it;
    // an interstitial can be closed once its countdown is over.
    f.closeVisible = rewarded || left == 0;
    f.body = {viewW * 0.1f, viewH * 0.3f, viewW * 0.8f, viewW * 0.8f * 250.f / 300.f};
    float c = viewW * 0.1f;
    f.closeButton = {viewW - c * 1.4f, c * 0.4f, c, c};
    f.art = kBoxArt;
    out.fullScreen = f;
  }
  return out;
}

}  // namespace ads
