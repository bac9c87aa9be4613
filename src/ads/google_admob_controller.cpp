#include "ads/google_admob_controller.h"

#include "ads/reward_codes.h"
#include "engine/app/log.h"
#include "engine/content/type_builder.h"
#include "engine/core/executor.h"
#include "engine/core/object.h"
#include "engine/content/objects.h"
#include "engine/core/singleton.h"
#include "engine/prefs/prefs.h"
#include "engine/time/time.h"
#include "settings/settings.h"

eng::Ref<GoogleAdMobController> GoogleAdMobController::instance;

GoogleAdMobController* GoogleAdMobController::Instance() { return instance.get(); }

void GoogleAdMobController::awake() {
  if (!eng::claimSingleton(instance, this)) {
    lostSingleton_ = true;
    return;
  }
  eng::Objects::keepAcrossLoads(gameObject());
}

void GoogleAdMobController::start() {
  if (lostSingleton_) return;  // going at the end of this frame
  eng::Prefs::setInt("IsMode", 0);
  eng::Prefs::setInt("isBanner", 0);
  ads::MobileAds::setiOSAppPauseOnBackground(true);
  ads::RequestConfiguration config;
  config.tagForChildDirectedTreatment = ads::ChildDirected::Unspecified;
  config.testDeviceIds = {"SIMULATOR", BuildSettings::current().developerTestDeviceId};
  ads::MobileAds::setRequestConfiguration(config);
  eng::Ref<GoogleAdMobController> self(this);
  eng::MainThreadExecutor* executor = eng::MainThreadExecutor::current();
  ads::MobileAds::initialize([self, executor](const ads::InitializationStatus& status) {
    HandleInitCompleteAction(self, executor, status);
  });
}

void GoogleAdMobController::HandleInitCompleteAction(eng::Ref<GoogleAdMobController> controller,
                                                     eng::MainThreadExecutor* executor,
                                                     const ads::InitializationStatus& /*status*/) {
  if (!executor) return;
  executor->post([controller] {
    if (GoogleAdMobController* c = controller.get()) {
      c->RequestAndLoadInterstitialAd();
      c->RequestAndLoadRewardedAd();
    }
  });
}

std::function<void(std::function<void(GoogleAdMobController&)>)> GoogleAdMobController::toMainThread() {
  eng::Ref<GoogleAdMobController> self(this);
  eng::MainThreadExecutor* executor = eng::MainThreadExecutor::current();
  return [self, executor](std::function<void(GoogleAdMobController&)> work) {
    auto run = [self, work = std::move(work)] {
      if (GoogleAdMobController* c = self.get()) work(*c);
    };
    if (!ads::AdsSdk::onSdkThread())
      run();
    else if (executor)
      executor->post(std::move(run));
  };
}

std::function<void()> GoogleAdMobController::raiser(eng::EventList GoogleAdMobController::*list) {
  auto main = toMainThread();
  return [main, list] { main([list](GoogleAdMobController& c) { (c.*list).invoke(); }); };
}

ads::AdRequest GoogleAdMobController::CreateAdRequest() {
  const BuildSettings& s = BuildSettings::current();
  ads::AdRequest r;
  r.addTestDevice("SIMULATOR")
      .addTestDevice(s.requestTestDeviceId)
      .addKeyword(s.sampleKeyword)
      .tagForChildDirectedTreatment(false)
      .addExtra("color_bg", "9B30FF");
  return r;
}

// ---------------------------------------------------------------- banner

void GoogleAdMobController::RequestBannerAd() {
  if (bannerView) bannerView->destroy();
  ads::AdSize size = isBox ? ads::AdSize::mediumRectangle() : ads::AdSize::smartBanner();
  ads::AdPosition position = isBox ? ads::AdPosition::Top : ads::AdPosition::Bottom;
  bannerView = std::make_unique<ads::BannerView>(BuildSettings::current().bannerUnitId, size, position);
  ads::AdEvents& e = bannerView->events();
  e.loaded.connect(raiser(&GoogleAdMobController::OnAdLoadedEvent));
  auto failed = raiser(&GoogleAdMobController::OnAdFailedToLoadEvent);
  e.failedToLoad.connect([failed](const std::string&) { failed(); });
  e.opening.connect(raiser(&GoogleAdMobController::OnAdOpeningEvent));
  e.closed.connect(raiser(&GoogleAdMobController::OnAdClosedEvent));
  e.leavingApplication.connect(raiser(&GoogleAdMobController::OnAdLeavingApplicationEvent));
  bannerView->loadAd(CreateAdRequest());
}

void GoogleAdMobController::HideBoxAd() {
  if (bannerView) bannerView->hide();
}

void GoogleAdMobController::DestroyBannerAd() {
  if (!bannerView) return;
  bannerView->destroy();
  bannerView.reset();
}

void GoogleAdMobController::ShowB() {
  if (eng::Prefs::getInt("isBanner") != 0) return;
  eng::Log::write("showb");
  eng::Prefs::setInt("isBanner", 1);
}

void GoogleAdMobController::HideB() {
  if (eng::Prefs::getInt("isBanner") != 1) return;
  eng::Log::write("hideb");
  eng::Prefs::setInt("isBanner", 0);
}

// ---------------------------------------------------------------- interstitial

void GoogleAdMobController::RequestAndLoadInterstitialAd() {
  if (interstitialAd) interstitialAd->destroy();
  interstitialAd = std::make_unique<ads::InterstitialAd>(BuildSettings::current().interstitialUnitId);
  ads::AdEvents& e = interstitialAd->events();
  e.loaded.connect(raiser(&GoogleAdMobController::OnAdLoadedEvent));
  auto failed = raiser(&GoogleAdMobController::MyInterstitialOnAdFailedToLoadEvent);
  e.failedToLoad.connect([failed](const std::string&) { failed(); });
  e.opening.connect(raiser(&GoogleAdMobController::OnAdOpeningEvent));
  e.leavingApplication.connect(raiser(&GoogleAdMobController::OnAdLeavingApplicationEvent));
  e.closed.connect(raiser(&GoogleAdMobController::MyInterstitialOnAdClosedEvent));
  interstitialAd->loadAd(CreateAdRequest());
}

void GoogleAdMobController::ShowInterstitialAd() {
  if (interstitialAd && interstitialAd->isLoaded()) interstitialAd->show();
}

void GoogleAdMobController::ShowInterstitialAfterLevel(int endedLevel) {
  double now = eng::Time::realtime();
  if (!pacer_.levelEnded(BuildSettings::current().interstitials, endedLevel, now)) return;
  // One that has not loaded leaves the count as it is: the next level end
  // is due again.
  if (!interstitialAd || !interstitialAd->isLoaded()) return;
  interstitialAd->show();
  pacer_.shown(now);
}

void GoogleAdMobController::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  interstitialAd->destroy();
  interstitialAd.reset();
}

// ---------------------------------------------------------------- rewarded video

void GoogleAdMobController::RequestAndLoadRewardedAd() {
  // The video stored before is replaced, not destroyed: its events still
  // reach the lists.
  rewardedAd = std::make_unique<ads::RewardedAd>(BuildSettings::current().rewardedUnitId);
  ads::AdEvents& e = rewardedAd->events();
  e.loaded.connect(raiser(&GoogleAdMobController::OnAdLoadedEvent));
  auto failedLoad = raiser(&GoogleAdMobController::MyRewardOnAdFailedToLoadEvent);
  e.failedToLoad.connect([failedLoad](const std::string&) { failedLoad(); });
  e.opening.connect(raiser(&GoogleAdMobController::OnAdOpeningEvent));
  auto failedShow = raiser(&GoogleAdMobController::OnAdFailedToShowEvent);
  e.failedToShow.connect([failedShow](const std::string&) { failedShow(); });
  auto main = toMainThread();
  e.earnedReward.connect([main](const ads::Reward&) { main([](GoogleAdMobController& c) { c.earnedReward(); }); });
  e.closed.connect(raiser(&GoogleAdMobController::MyShowVideoOnAdClosedEvent));
  rewardedAd->loadAd(CreateAdRequest());
}

void GoogleAdMobController::earnedReward() {
  // One reward per showing, however often the SDK reports it.
  if (rewardPaidFor_ == rewardShowing_) return;
  rewardPaidFor_ = rewardShowing_;
  OnUserEarnedRewardEvent.invoke();
}

void GoogleAdMobController::ShowRewardedAd() {
  if (!rewardedAd) return;
  ++rewardShowing_;
  rewardedAd->show();
}

// ---------------------------------------------------------------- rewarded interstitial

void GoogleAdMobController::RequestAndLoadRewardedInterstitialAd() {
  auto main = toMainThread();
  ads::RewardedInterstitialAd::load(
      BuildSettings::current().rewardedInterstitialUnitId, CreateAdRequest(),
      [main](std::shared_ptr<ads::RewardedInterstitialAd> ad, std::optional<std::string> error) {
        if (error || !ad) return;  // any error text, also an empty one: keep what is held
        main([main, ad](GoogleAdMobController& c) {
          c.rewardedInterstitialAd = ad;
          // Clears only this ad: a newer one loaded since stays.
          int id = ad->id();
          auto clear = [main, id] {
            main([id](GoogleAdMobController& c) {
              if (c.rewardedInterstitialAd && c.rewardedInterstitialAd->id() == id) c.rewardedInterstitialAd.reset();
            });
          };
          ad->onAdDidDismissFullScreenContent().connect(clear);
          ad->onAdFailedToPresentFullScreenContent().connect([clear](const std::string&) { clear(); });
        });
      });
}

void GoogleAdMobController::ShowRewardedInterstitialAd() {
  if (rewardedInterstitialAd) rewardedInterstitialAd->show([](const ads::Reward&) {});
}

// ---------------------------------------------------------------- rewards

void GoogleAdMobController::GetReward() { RewardCodes::dispatch(CheckReward, rewardcoins); }

void GoogleAdMobController::bind() {
  using C = GoogleAdMobController;
  eng::Registry::global()
      .add<C>("GoogleAdMobController")
      .field("CheckReward", &C::CheckReward)
      .field("rewardcoins", &C::rewardcoins)
      .field("isBox", &C::isBox)
      .field("OnAdLoadedEvent", &C::OnAdLoadedEvent)
      .field("OnAdFailedToLoadEvent", &C::OnAdFailedToLoadEvent)
      .field("OnAdOpeningEvent", &C::OnAdOpeningEvent)
      .field("OnAdFailedToShowEvent", &C::OnAdFailedToShowEvent)
      .field("OnUserEarnedRewardEvent", &C::OnUserEarnedRewardEvent)
      .field("OnAdClosedEvent", &C::OnAdClosedEvent)
      .field("OnAdLeavingApplicationEvent", &C::OnAdLeavingApplicationEvent)
      .field("MyInterstitialOnAdClosedEvent", &C::MyInterstitialOnAdClosedEvent)
      .field("MyInterstitialOnAdFailedToLoadEvent", &C::MyInterstitialOnAdFailedToLoadEvent)
      .field("MyShowVideoOnAdClosedEvent", &C::MyShowVideoOnAdClosedEvent)
      .field("MyRewardOnAdFailedToLoadEvent", &C::MyRewardOnAdFailedToLoadEvent)
      .op("RequestBannerAd", &C::RequestBannerAd)
      .op("HideBoxAd", &C::HideBoxAd)
      .op("DestroyBannerAd", &C::DestroyBannerAd)
      .op("ShowB", &C::ShowB)
      .op("HideB", &C::HideB)
      .op("RequestAndLoadInterstitialAd", &C::RequestAndLoadInterstitialAd)
      .op("ShowInterstitialAd", &C::ShowInterstitialAd)
      .op("DestroyInterstitialAd", &C::DestroyInterstitialAd)
      .op("RequestAndLoadRewardedAd", &C::RequestAndLoadRewardedAd)
      .op("ShowRewardedAd", &C::ShowRewardedAd)
      .op("RequestAndLoadRewardedInterstitialAd", &C::RequestAndLoadRewardedInterstitialAd)
      .op("ShowRewardedInterstitialAd", &C::ShowRewardedInterstitialAd)
      .op("GetReward", &C::GetReward);
}
