#include "ads/google_admob_controller.h"

// Until the ads SDK and the controller's behaviour land, no scene holds a
// controller, Instance() is always none and every caller skips its ad work.
GoogleAdMobController* GoogleAdMobController::Instance() { return nullptr; }

void GoogleAdMobController::RequestBannerAd() {}
void GoogleAdMobController::HideBoxAd() {}
void GoogleAdMobController::DestroyBannerAd() {}
void GoogleAdMobController::ShowB() {}
void GoogleAdMobController::HideB() {}
void GoogleAdMobController::RequestAndLoadInterstitialAd() {}
void GoogleAdMobController::ShowInterstitialAd() {}
void GoogleAdMobController::DestroyInterstitialAd() {}
void GoogleAdMobController::RequestAndLoadRewardedAd() {}
void GoogleAdMobController::ShowRewardedAd() {}
void GoogleAdMobController::RequestAndLoadRewardedInterstitialAd() {}
void GoogleAdMobController::ShowRewardedInterstitialAd() {}
void GoogleAdMobController::GetReward() {}
