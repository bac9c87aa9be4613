// Sound steps shared by the menu scenes: the click, the background loop,
// and the player's sound switch applied through the master volume.
#pragma once

namespace menus {

// SoundClick of the run's sound manager, when there is one.
void PlayClick();
// SoundBackGround of the run's sound manager, when there is one.
void PlayBackgroundMusic();
// Master volume 0 when "sound" holds a non-zero value, 1 otherwise.
void ApplySoundSetting();

}  // namespace menus
