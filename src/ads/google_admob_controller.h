// The one ad controller: initialises the ads SDK once, owns the banner, the
// interstitial, the rewarded video and the rewarded interstitial, passes
// every SDK event it listens to on to one of its scene-configured event
// lists, and dispatches an earned reward by CheckReward. It survives scene
// loads; every user first asks Instance() and skips all ad work when it
// returns none, so the game runs without ads.
//
// The SDK reports on a thread of its own. Nothing of the game runs there:
// each callback only queues its work on the main-thread executor, holding a
// weak handle, so an event that arrives after the controller (or the scene
// its handlers point at) is gone touches nothing.
#pragma once
#include <memory>

#include "ads/interstitial_pacer.h"
#include "engine/content/binding.h"
#include "engine/core/component.h"
#include "engine/core/executor.h"
#include "engine/core/handle.h"
#include "platform/ads/ad_request.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ad_views.h"

void registerAdsComponents();

class GoogleAdMobController : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  // The live controller, or none.
  static GoogleAdMobController* Instance();

  int CheckReward = 0;
  int rewardcoins = 0;
  bool isBox = false;

 private:
  std::unique_ptr<ads::BannerView> bannerView;
  std::unique_ptr<ads::InterstitialAd> interstitialAd;
  std::unique_ptr<ads::RewardedAd> rewardedAd;
  std::shared_ptr<ads::RewardedInterstitialAd> rewardedInterstitialAd;

 public:
  eng::EventList OnAdLoadedEvent;
  eng::EventList OnAdFailedToLoadEvent;
  eng::EventList OnAdOpeningEvent;
  eng::EventList OnAdFailedToShowEvent;
  eng::EventList OnUserEarnedRewardEvent;
  eng::EventList OnAdClosedEvent;
  eng::EventList OnAdLeavingApplicationEvent;
  eng::EventList MyInterstitialOnAdClosedEvent;
  eng::EventList MyInterstitialOnAdFailedToLoadEvent;
  eng::EventList MyShowVideoOnAdClosedEvent;
  eng::EventList MyRewardOnAdFailedToLoadEvent;

  void awake() override;
  void start() override;

  void RequestBannerAd();
  void HideBoxAd();
  void DestroyBannerAd();
  void ShowB();
  void HideB();
  void RequestAndLoadInterstitialAd();
  void ShowInterstitialAd();
  // At the end of a level: the interstitial when the pacing of the
  // settings says one is due and it has loaded.
  void ShowInterstitialAfterLevel(int endedLevel);
  void DestroyInterstitialAd();
  void RequestAndLoadRewardedAd();
  void ShowRewardedAd();
  // A rewarded video is loaded: ShowRewardedAd would show one.
  bool RewardedAdReady() const { return rewardedAd && rewardedAd->isLoaded(); }
  void RequestAndLoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();
  void GetReward();

  // Read-only views for the automation driver and tests: the SDK ids of the
  // ads held (0 for none).
  int bannerId() const { return bannerView ? bannerView->id() : 0; }
  int interstitialId() const { return interstitialAd ? interstitialAd->id() : 0; }
  int rewardedId() const { return rewardedAd ? rewardedAd->id() : 0; }
  int rewardedInterstitialId() const { return rewardedInterstitialAd ? rewardedInterstitialAd->id() : 0; }

 private:
  friend void registerAdsComponents();
  static eng::Ref<GoogleAdMobController> instance;

  ads::AdRequest CreateAdRequest();
  // Runs on the SDK thread, where the controller may no longer exist: it
  // only queues the first loads on the main thread.
  static void HandleInitCompleteAction(eng::Ref<GoogleAdMobController> controller, eng::MainThreadExecutor* executor,
                                       const ads::InitializationStatus& status);
  // A handler for an SDK event that raises `list` on the main thread.
  std::function<void()> raiser(eng::EventList GoogleAdMobController::*list);
  // Runs `work` on the controller on the main thread: at once when called
  // there, otherwise through the executor if the controller still exists then.
  std::function<void(std::function<void(GoogleAdMobController&)>)> toMainThread();
  void earnedReward();

  InterstitialPacer pacer_;
  bool lostSingleton_ = false;  // a second controller: no first-frame steps
  int rewardShowing_ = 0;       // ShowRewardedAd calls so far
  int rewardPaidFor_ = 0;       // the showing whose reward was passed on
};
