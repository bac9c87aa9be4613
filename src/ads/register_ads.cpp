#include "ads/register_ads.h"

#include "ads/ad_box_more_games.h"
#include "ads/ad_load_retry.h"
#include "ads/google_admob_controller.h"
#include "engine/core/registry.h"

void registerAdsComponents() {
  using eng::Registry;
  using C = GoogleAdMobController;
  Registry::global()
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
  Registry::global()
      .add<AdBoxMoreGames>("AdBoxMoreGames")
      .field("game_icon", &AdBoxMoreGames::game_icon)
      .field("links", &AdBoxMoreGames::links)
      .field("game_images", &AdBoxMoreGames::game_images)
      .field("imagechangetimer", &AdBoxMoreGames::imagechangetimer)
      .field("timer", &AdBoxMoreGames::timer)
      .field("current_ad", &AdBoxMoreGames::current_ad)
      .op("ClickedAd", &AdBoxMoreGames::ClickedAd);
  Registry::global()
      .add<AdLoadRetry>("AdLoadRetry")
      .field("delay", &AdLoadRetry::delay)
      .op("RetryInterstitialAd", &AdLoadRetry::RetryInterstitialAd)
      .op("RetryRewardedAd", &AdLoadRetry::RetryRewardedAd);
}
