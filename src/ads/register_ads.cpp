#include "ads/register_ads.h"

#include "ads/ad_box_more_games.h"
#include "ads/ad_load_retry.h"
#include "ads/google_admob_controller.h"

void registerAdsComponents() {
  GoogleAdMobController::bind();
  AdBoxMoreGames::bind();
  AdLoadRetry::bind();
}
