// The one owner of the game's sounds: a background loop and seven effects.
// The first instance of a run survives scene loads; later copies remove
// themselves.
#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

class SFXManager : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  static eng::Ref<SFXManager> Instance;
  eng::Ref<eng::AudioSource> as_back, as_complete, as_gameover, as_click, as_gift, as_get2xcoins, as_coin,
      as_goal;

  void SoundBackGround();
  void SoundComplete();
  void SoundGameOver();
  void Get2xCoins();
  void SoundCoin();
  void SoundGoal();
  void SoundClick();
  void SoundGiftPanel();

  void awake() override;

 private:
  bool SoundOn = false;
};
