// Loads another full-screen ad after a short real-time pause. Placed beside
// the ad controller and called from its failed-to-load lists, so a device
// without fill is not asked again every frame. A retry asked for while one
// is waiting is not doubled.
#pragma once
#include "engine/core/component.h"
#include "engine/time/sequence.h"

void registerAdsComponents();

class AdLoadRetry : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  float delay = 5.f;  // real seconds

  void RetryInterstitialAd();
  void RetryRewardedAd();

 private:
  friend void registerAdsComponents();
  eng::Sequence retry(bool interstitial);
  bool waitingInterstitial_ = false;
  bool waitingRewarded_ = false;
};
