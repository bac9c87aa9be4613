#include "level_ui/level_play_hooks.h"

namespace level_ui {

LevelPlayHooks& levelPlay() {
  static LevelPlayHooks hooks;
  return hooks;
}

}  // namespace level_ui
