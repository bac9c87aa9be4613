#include "ads/ad_load_retry.h"

#include "ads/google_admob_controller.h"
#include "engine/content/type_builder.h"

void AdLoadRetry::RetryInterstitialAd() {
  if (waitingInterstitial_) return;
  waitingInterstitial_ = true;
  startSequence(retry(true));
}

void AdLoadRetry::RetryRewardedAd() {
  if (waitingRewarded_) return;
  waitingRewarded_ = true;
  startSequence(retry(false));
}

eng::Sequence AdLoadRetry::retry(bool interstitial) {
  co_await eng::WaitRealSeconds{delay};
  (interstitial ? waitingInterstitial_ : waitingRewarded_) = false;
  if (GoogleAdMobController* ads = GoogleAdMobController::Instance()) {
    if (interstitial)
      ads->RequestAndLoadInterstitialAd();
    else
      ads->RequestAndLoadRewardedAd();
  }
}

void AdLoadRetry::bind() {
  eng::Registry::global()
      .add<AdLoadRetry>("AdLoadRetry")
      .field("delay", &AdLoadRetry::delay)
      .op("RetryInterstitialAd", &AdLoadRetry::RetryInterstitialAd)
      .op("RetryRewardedAd", &AdLoadRetry::RetryRewardedAd);
}
