// The ads SDK in the frame: an engine module that owns the SDK, ticks it
// once per frame after input (so what it reports is drained at step 2 of
// the same frame), lets a full-screen ad (from the moment it is asked for)
// own all input and a banner take the touches that land on it, and draws
// what the SDK shows over everything else.
//
//   engine.addModule(std::make_unique<ads::AdsModule>(engine, behaviour, seed));  // before the UI
//   renderSystem->addOverlay([m](eng::RenderList& l) { m->drawOverlay(l); });
#pragma once
#include <cstdint>

#include "engine/content/content_loader.h"
#include "engine/loop/engine.h"
#include "engine/render/render_list.h"
#include "platform/ads/ads_behaviour.h"
#include "platform/ads/ads_sdk.h"
#include "platform/ads/ads_screen.h"

namespace ads {

class AdsModule : public eng::EngineModule {
 public:
  AdsModule(eng::Engine& engine, AdsBehaviour behaviour, uint64_t seed);
  static AdsModule* current();

  void afterInput() override;
  // Latencies are counted in frames: every frame while the SDK has work.
  double dueIn() const override { return sdk_.idle() ? eng::Time::kNever : 0.0; }
  // Adds the SDK's banners and full-screen ad to the end of `list`.
  void drawOverlay(eng::RenderList& list) const;
  // What is on screen now, in the game viewport's pixels.
  AdsScreen screen() const;
  // A full-screen ad is asked for or on show: it owns touches and the back key.
  bool ownsInput() const;

  AdsSdk& sdk() { return sdk_; }
  long long frame() const { return frame_; }

 private:
  void takeTouch(const AdsScreen& screen, bool owned);

  eng::Engine& engine_;
  AdsSdk sdk_;
  long long frame_ = 0;
  enum class Target { None, Close, Body, Banner } target_ = Target::None;
  int targetAd_ = 0;
  bool holding_ = false;  // the current touch is the ads' (or was cancelled for them)
};

}  // namespace ads
