#include "level_ui/level_ui_manager.h"

#include "ads/google_admob_controller.h"
#include "engine/audio/audio_system.h"
#include "engine/core/singleton.h"
#include "engine/prefs/prefs.h"
#include "engine/time/time.h"
#include "level_ui/ui_steps.h"
#include "progress/saturating.h"
#include "progress/score_manager.h"

eng::Ref<LevelUiManager> LevelUiManager::Instace;

using level_ui::setText;

namespace {
int levelCoins() {
  ScoreManager* s = ScoreManager::Instance.get();
  return s ? s->coins : 0;
}
}  // namespace

void LevelUiManager::awake() {
  // A second copy removes its object but still takes the record and sets
  // the volume, as the first one did.
  eng::claimSingleton(Instace, this);
  player.LoadPLayer();
  eng::AudioListener::setVolume(eng::Prefs::getInt("sound") == 0 ? 1.f : 0.f);
}

void LevelUiManager::start() {
  if (!isTheInstance()) return;
  tutorialOn = eng::Prefs::getInt("tutorial") == 0;
  if (tutorialOn) level_ui::setActive(tutorial, true);
  if (GoogleAdMobController* ads = GoogleAdMobController::Instance()) {
    ads->isBox = false;
    ads->RequestBannerAd();
  }
}

void LevelUiManager::update() {
  if (isTheInstance()) backKey();
}

void LevelUiManager::ShowLevelNumber(int level) { setText(level_text, "Level " + std::to_string(level)); }

void LevelUiManager::UpdateUi() {
  player.LoadPLayer();
  int earned = levelCoins();
  setText(level_coins_text, std::to_string(earned));
  // The balance already holds this level's coins and a collected gift: the
  // count-up starts from the balance before them.
  int before = SaturatingAdd(SaturatingAdd(player.coins, -earned), -giftcoins);
  startSequence(ScoreUpdater(0, before));
}

eng::Sequence LevelUiManager::ScoreUpdater(int displayscore, int displayscore2) {
  // The budget shrinks by scaled frame time, so while the game stands still
  // the count-up keeps stepping until the component goes.
  float t = 2.0f;
  for (;;) {
    if (displayscore2 < player.coins) {
      ++displayscore2;
      setText(total_coins, std::to_string(displayscore2));
    }
    if (displayscore2 > player.coins) setText(total_coins, std::to_string(player.coins));
    int earned = levelCoins();
    if (displayscore < earned) {
      ++displayscore;
      setText(level_coins, std::to_string(displayscore));
    }
    if (displayscore > earned) setText(level_coins, std::to_string(earned));
    t -= eng::Time::deltaTime();
    co_await eng::WaitRealSeconds{0.05};
    if (t < 0) break;
  }
  setText(level_coins, std::to_string(levelCoins()));
  setText(total_coins, std::to_string(player.coins));
}

void LevelUiManager::ShowInterstitialAd() {
  Player p;
  p.LoadPLayer();
  ShowInterstitialAfter(p.temp_level);
}

void LevelUiManager::ShowInterstitialAfter(int endedLevel) {
  if (GoogleAdMobController* ads = GoogleAdMobController::Instance()) ads->ShowInterstitialAfterLevel(endedLevel);
}

void LevelUiManager::ShowRewardedVideo(int rewardtype) {
  if (GoogleAdMobController* ads = GoogleAdMobController::Instance()) {
    ads->CheckReward = rewardtype;
    ads->ShowRewardedAd();
  }
}
