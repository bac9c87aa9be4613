// The one ad controller: banner, interstitial, rewarded video, rewarded
// interstitial and reward dispatch. Every user first asks Instance() and
// skips all ad work when it returns none, so the game runs without ads.
#pragma once
#include "engine/content/binding.h"
#include "engine/core/component.h"

class GoogleAdMobController : public eng::Component {
 public:
  // The live controller, or none.
  static GoogleAdMobController* Instance();

  int CheckReward = 0;
  int rewardcoins = 0;
  bool isBox = false;

  eng::EventList OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent,
      OnUserEarnedRewardEvent, OnAdClosedEvent, OnAdLeavingApplicationEvent, MyInterstitialOnAdClosedEvent,
      MyInterstitialOnAdFailedToLoadEvent, MyShowVideoOnAdClosedEvent, MyRewardOnAdFailedToLoadEvent;

  void RequestBannerAd();
  void HideBoxAd();
  void DestroyBannerAd();
  void ShowB();
  void HideB();
  void RequestAndLoadInterstitialAd();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();
  void RequestAndLoadRewardedAd();
  void ShowRewardedAd();
  void RequestAndLoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();
  void GetReward();
};
