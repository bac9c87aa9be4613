#include "level_ui/register_level_ui.h"

#include "ads/reward_codes.h"
#include "engine/core/registry.h"
#include "level_ui/level_ui_manager.h"
#include "level_ui/sfx_manager.h"
#include "progress/score_manager.h"

void registerLevelUiComponents() {
  using L = LevelUiManager;
  eng::Registry::global()
      .add<L>("LevelUiManager")
      .field("level_coins_text", &L::level_coins_text)
      .field("fail_panel", &L::fail_panel)
      .field("complete_panel", &L::complete_panel)
      .field("rate_panel", &L::rate_panel)
      .field("life_panel", &L::life_panel)
      .field("gift_panel", &L::gift_panel)
      .field("pause_panel", &L::pause_panel)
      .field("exit_panel", &L::exit_panel)
      .field("level_coins", &L::level_coins)
      .field("total_coins", &L::total_coins)
      .field("btn_complete_2x", &L::btn_complete_2x)
      .field("filledSlider", &L::filledSlider)
      .field("slider_text", &L::slider_text)
      .field("txt_gift_totalcoins", &L::txt_gift_totalcoins)
      .field("txt_gift_coins", &L::txt_gift_coins)
      .field("btn_gift2x", &L::btn_gift2x)
      .field("coinVFX", &L::coinVFX)
      .field("finish_VFX", &L::finish_VFX)
      .field("tutorial", &L::tutorial)
      .field("tutorial2", &L::tutorial2)
      .field("hand", &L::hand)
      .field("tutorialOn", &L::tutorialOn)
      .field("giftcoins", &L::giftcoins)
      .field("minGift", &L::minGift)
      .field("maxGift", &L::maxGift)
      .field("next_btn", &L::next_btn)
      .field("level_text", &L::level_text)
      .field("ending_panel", &L::ending_panel)
      .field("ending_levels", &L::ending_levels)
      .field("ending_coins", &L::ending_coins)
      .op("LevelComplete", &L::LevelComplete)
      .op("LevelFail", &L::LevelFail)
      .op("SkipLevel", &L::SkipLevel)
      .op("Retry", &L::Retry)
      .op("NextLevel", &L::NextLevel)
      .op("CompleteRetry", &L::CompleteRetry)
      .op("MainMenu", &L::MainMenu)
      .op("Levels", &L::Levels)
      .op("UpdateUi", &L::UpdateUi)
      .op("ShowInterstitialAd", &L::ShowInterstitialAd)
      .op("ShowRewardedVideo", &L::ShowRewardedVideo)
      .op("ShowGiftPopUp", &L::ShowGiftPopUp)
      .op("GetGiftCoins", &L::GetGiftCoins)
      .op("GetGiftCoins2X", &L::GetGiftCoins2X)
      .op("Get2XCoins", &L::Get2XCoins)
      .op("ShowRatePopUp", &L::ShowRatePopUp)
      .op("RateYES", &L::RateYES)
      .op("RateNO", &L::RateNO)
      .op("RateLater", &L::RateLater)
      .op("OkTutorial", &L::OkTutorial)
      .op("NextTutorial", &L::NextTutorial)
      .op("DisbaleTutorial", &L::DisbaleTutorial)
      .op("Pause", &L::Pause)
      .op("Resume", &L::Resume)
      .op("Quit", &L::Quit)
      .op("NoQuit", &L::NoQuit);

  eng::Registry::global()
      .add<SFXManager>("SFXManager")
      .field("as_back", &SFXManager::as_back)
      .field("as_complete", &SFXManager::as_complete)
      .field("as_gameover", &SFXManager::as_gameover)
      .field("as_click", &SFXManager::as_click)
      .field("as_gift", &SFXManager::as_gift)
      .field("as_get2xcoins", &SFXManager::as_get2xcoins)
      .field("as_coin", &SFXManager::as_coin)
      .field("as_goal", &SFXManager::as_goal)
      .op("SoundBackGround", &SFXManager::SoundBackGround)
      .op("SoundComplete", &SFXManager::SoundComplete)
      .op("SoundGameOver", &SFXManager::SoundGameOver)
      .op("Get2xCoins", &SFXManager::Get2xCoins)
      .op("SoundCoin", &SFXManager::SoundCoin)
      .op("SoundGoal", &SFXManager::SoundGoal)
      .op("SoundClick", &SFXManager::SoundClick)
      .op("SoundGiftPanel", &SFXManager::SoundGiftPanel);

  // The calls that reach the level UI from below it.
  RewardCodes::handle(0, [](int) {
    if (L* ui = L::Instace.get()) ui->Get2XCoins();
  });
  RewardCodes::handle(1, [](int) {
    if (L* ui = L::Instace.get()) ui->GetGiftCoins2X();
  });
  ScoreManager::coinDisplayRefresh = [] {
    if (L* ui = L::Instace.get()) ui->UpdateUi();
  };
}
