// The gift pop-up, doubling after rewarded videos, and the rate prompt.
#include "settings/settings.h"
#include "engine/app/application.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_tweens.h"
#include "level_ui/level_run.h"
#include "level_ui/level_ui_manager.h"
#include "level_ui/ui_steps.h"
#include "progress/saturating.h"
#include "progress/save_system.h"
#include "progress/score_manager.h"

using level_ui::click;
using level_ui::setActive;
using level_ui::setText;

void LevelUiManager::ShowGiftPopUp() {
  // The gift comes at a win: it decides the run as won.
  if (!LevelRun::current().decide(LevelRun::Outcome::Won)) return;
  // The level is won from the moment the gift shows: a game closed or
  // killed on the gift keeps the win. The gift itself waits for Collect;
  // uncollected, the gift counter stays where it is and the next win
  // offers a gift again.
  RecordWin();
  closePause();
  if (auto* s = SFXManager::Instance.get()) s->SoundGiftPanel();
  player.LoadPLayer();
  // Drawn from the run's seeded generator: a headless run replays exactly.
  giftcoins = eng::App::randomRange(minGift, maxGift);
  setText(txt_gift_coins, "+ " + std::to_string(giftcoins));
  setActive(gift_panel, true);
  eng::popIn(gift_panel.get(), true, eng::PopEnd::None);
  setText(txt_gift_totalcoins, std::to_string(player.coins));
}

void LevelUiManager::GetGiftCoins() {
  // A second tap while the gift panel fades out would run the win again and
  // skip a level: only a gift in progress (drawn, not yet collected) pays.
  if (giftcoins == 0) return;
  click();
  player.LoadPLayer();
  player.AddCoins(giftcoins);
  player.levelspassed = 0;
  SaveSystem::SavePlayer(player);
  UpdateUi();
  level_ui::playEffect(coinVFX);
  eng::popOut(gift_panel.get(), true);
  LevelComplete();
}

void LevelUiManager::GetGiftCoins2X() {
  if (auto* s = SFXManager::Instance.get()) {
    s->Get2xCoins();
    s->SoundClick();
  }
  giftcoins = SaturatingAdd(giftcoins, giftcoins);
  setText(txt_gift_coins, "+" + std::to_string(giftcoins));
  setActive(btn_gift2x, false);
}

void LevelUiManager::Get2XCoins() {
  if (ScoreManager* s = ScoreManager::Instance.get()) s->Add2xCoin();
  setActive(btn_complete_2x, false);
}

void LevelUiManager::ShowRatePopUp() {
  if (eng::Prefs::getInt("rate") != 0) return;
  setActive(rate_panel, true);
  eng::popIn(rate_panel.get(), true, eng::PopEnd::None);
}

void LevelUiManager::RateYES() {
  std::string url = tintrail::storePageUrl();
  if (!url.empty()) eng::App::openUrl(url);
  click();
  eng::Prefs::setInt("rate", 1);
  eng::popOut(rate_panel.get(), true);
}

void LevelUiManager::RateNO() {
  click();
  eng::Prefs::setInt("rate", 1);
  eng::popOut(rate_panel.get(), true);
}

void LevelUiManager::RateLater() {
  click();
  player.LoadPLayer();
  player.rateus = -1;
  SaveSystem::SavePlayer(player);
  eng::popOut(rate_panel.get(), true);
}
