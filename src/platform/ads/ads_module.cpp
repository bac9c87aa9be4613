#include "platform/ads/ads_module.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace ads {

AdsModule::AdsModule(eng::Engine& engine, AdsBehaviour behaviour, uint64_t seed)
    : engine_(engine), sdk_(std::move(behaviour), seed) {
  // The ads SDK is one per process, as a real one is: the newest module's.
  AdsSdk::setCurrent(&sdk_);
}

AdsModule* AdsModule::current() {
  eng::Engine* e = eng::Engine::current();
  return e ? e->module<AdsModule>() : nullptr;
}

AdsScreen AdsModule::screen() const {
  return describeScreen(sdk_.state(), static_cast<float>(eng::Screen::width()),
                        static_cast<float>(eng::Screen::height()));
}

bool AdsModule::ownsInput() const { return sdk_.fullScreenActive(); }

void AdsModule::afterInput() {
  AdsScreen s = screen();
  // From the moment a full-screen ad is asked for until it closes or fails
  // to show, the ad owns the player's input, as it will cover the game:
  // the back key never reaches the game underneath (it closes the ad once
  // its close button is offered), a touch the game or the UI held is
  // cancelled, and every new touch is the ad's.
  bool owned = ownsInput() || s.fullScreen;
  if (owned && engine_.input.back()) {
    engine_.input.consumeBackKey();
    if (s.fullScreen && s.fullScreen->closeVisible) sdk_.finishShowing(false);
  }
  if (owned && engine_.input.count() > 0 && !holding_ && engine_.input.touch().phase != eng::TouchPhase::Began) {
    engine_.input.cancel();
    holding_ = true;
    target_ = Target::None;
  }
  if (!s.banners.empty() || owned || holding_) takeTouch(s, owned);
  // A tap handled above is taken up by the SDK in this same tick.
  sdk_.tick(++frame_);
}

void AdsModule::takeTouch(const AdsScreen& s, bool owned) {
  eng::Input& in = engine_.input;
  if (in.count() == 0) {
    target_ = Target::None;
    holding_ = false;
    return;
  }
  const eng::Touch& t = in.touch();
  float x = t.position.x, y = static_cast<float>(eng::Screen::height()) - t.position.y;  // to y down
  if (t.phase == eng::TouchPhase::Began) {
    target_ = Target::None;
    holding_ = false;
    if (owned) {
      // A full-screen ad covers the game (or is about to): every touch is
      // the ad's, and only its close button and its content answer.
      holding_ = true;
      in.capture();
      if (!s.fullScreen) return;
      targetAd_ = s.fullScreen->adId;
      target_ = s.fullScreen->closeVisible && s.fullScreen->closeButton.contains(x, y) ? Target::Close
                : s.fullScreen->body.contains(x, y)                                   ? Target::Body
                                                                                       : Target::None;
      return;
    }
    for (const BannerOnScreen& b : s.banners)
      if (b.rect.contains(x, y)) {
        target_ = Target::Banner;
        targetAd_ = b.adId;
        holding_ = true;
        in.capture();
        return;
      }
    return;
  }
  if (t.phase != eng::TouchPhase::Ended) return;
  Target was = target_;
  target_ = Target::None;
  holding_ = false;
  if (was == Target::Close && s.fullScreen && s.fullScreen->adId == targetAd_ &&
      s.fullScreen->closeButton.contains(x, y))
    sdk_.finishShowing(false);  // a reward already earned stays earned
  else if (was == Target::Body && s.fullScreen && s.fullScreen->adId == targetAd_ && s.fullScreen->body.contains(x, y))
    sdk_.clickAd(targetAd_);
  else if (was == Target::Banner && !owned)
    for (const BannerOnScreen& b : s.banners)
      if (b.adId == targetAd_ && b.rect.contains(x, y)) sdk_.clickAd(targetAd_);
}

namespace {

eng::DrawCmd quad(const ScreenRect& r, float ox, float oy, const std::string& image, eng::Color c) {
  eng::DrawCmd d;
  d.cx = ox + r.x + r.w * 0.5f;
  d.cy = oy + r.y + r.h * 0.5f;
  d.w = r.w;
  d.h = r.h;
  d.image = image;
  d.color = c;
  return d;
}

eng::DrawCmd text(const ScreenRect& r, float ox, float oy, const std::string& s, float px, bool bold, eng::Color c) {
  eng::DrawCmd d = quad(r, ox, oy, "", c);
  d.kind = eng::DrawCmd::Text;
  d.text = s;
  d.fontPx = px;
  d.bold = bold;
  return d;
}

}  // namespace

void AdsModule::drawOverlay(eng::RenderList& list) const {
  const float W = list.viewW, H = list.viewH, ox = list.viewX, oy = list.viewY;
  AdsScreen s = describeScreen(sdk_.state(), W, H);
  for (const BannerOnScreen& b : s.banners) list.cmds.push_back(quad(b.rect, ox, oy, b.art, {1, 1, 1, 1}));
  if (!s.fullScreen) return;
  const FullScreenOnScreen& f = *s.fullScreen;
  list.cmds.push_back(quad({0, 0, W, H}, ox, oy, "", {0.04f, 0.04f, 0.07f, 0.97f}));
  list.cmds.push_back(text({0, H * 0.16f, W, H * 0.08f}, ox, oy, f.title, W * 0.075f, true, {1, 1, 1, 1}));
  list.cmds.push_back(quad(f.body, ox, oy, f.art, {1, 1, 1, 1}));
  list.cmds.push_back(text({0, f.body.y + f.body.h + H * 0.04f, W, H * 0.06f}, ox, oy, f.caption, W * 0.055f, false,
                           f.rewardEarned ? eng::Color{1.f, 0.85f, 0.3f, 1.f} : eng::Color{0.85f, 0.85f, 0.9f, 1.f}));
  if (f.closeVisible) {
    list.cmds.push_back(quad(f.closeButton, ox, oy, "builtin:circle", {1, 1, 1, 0.9f}));
    list.cmds.push_back(text(f.closeButton, ox, oy, "\xC3\x97", f.closeButton.h * 0.8f, true, {0.1f, 0.1f, 0.12f, 1}));
  }
}

}  // namespace ads
