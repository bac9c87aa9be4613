#include "menus/menu_sound.h"

#include "engine/audio/audio_system.h"
#include "engine/prefs/prefs.h"
#include "level_ui/sfx_manager.h"

namespace menus {

void PlayClick() {
  if (auto* sfx = SFXManager::Instance.get()) sfx->SoundClick();
}

void PlayBackgroundMusic() {
  if (auto* sfx = SFXManager::Instance.get()) sfx->SoundBackGround();
}

void ApplySoundSetting() { eng::AudioListener::setVolume(eng::Prefs::getInt("sound") != 0 ? 0.f : 1.f); }

}  // namespace menus
