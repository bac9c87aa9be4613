#include "level_ui/sfx_manager.h"

#include "engine/content/type_builder.h"
#include "engine/content/objects.h"
#include "engine/core/singleton.h"
#include "engine/prefs/prefs.h"

eng::Ref<SFXManager> SFXManager::Instance;

namespace {
void play(const eng::Ref<eng::AudioSource>& s) {
  if (s) s->play();
}
void stop(const eng::Ref<eng::AudioSource>& s) {
  if (s) s->stop();
}
}  // namespace

void SFXManager::awake() {
  if (!eng::Prefs::hasKey("sound")) eng::Prefs::setInt("sound", 0);
  SoundOn = eng::Prefs::getInt("sound") == 0;
  if (!eng::claimSingleton(Instance, this)) return;
  eng::Objects::keepAcrossLoads(gameObject());
}

void SFXManager::SoundBackGround() {
  if (as_back && !as_back->isPlaying()) as_back->play();
}

void SFXManager::SoundComplete() {
  play(as_complete);
  stop(as_back);
  stop(as_gift);
  stop(as_get2xcoins);
}

void SFXManager::SoundGameOver() {
  play(as_gameover);
  stop(as_back);
  stop(as_gift);
}

void SFXManager::Get2xCoins() { play(as_get2xcoins); }
void SFXManager::SoundCoin() { play(as_coin); }
void SFXManager::SoundGoal() { play(as_goal); }

void SFXManager::SoundClick() {
  play(as_click);
  stop(as_gameover);
  stop(as_complete);
}

void SFXManager::SoundGiftPanel() {
  play(as_gift);
  stop(as_gameover);
  stop(as_complete);
}

void SFXManager::bind() {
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
}
