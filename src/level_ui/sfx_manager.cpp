#include "level_ui/sfx_manager.h"

#include "engine/core/objects.h"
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
