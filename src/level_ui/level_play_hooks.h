// The calls the level UI makes into level play (the four below). Level play
// sits above the UI (it calls LevelFail, LevelComplete and the tutorial
// steps), so it fills these in when its components are registered; left
// empty, a restart does nothing, the level count is unknown and no coin is
// counted as left.
//
// One set for the process, filled once at registration, main thread only.
#pragma once
#include <functional>

namespace level_ui {

struct LevelPlayHooks {
  std::function<void()> restartInPlace;  // raise LevelDetailManager::newlevel
  std::function<void()> restartTurns;    // the turn sequencer's "load" sequence
  std::function<int()> levelCount;       // the loader's level templates (0: unknown)
  std::function<int()> coinsLeft;        // coins of the level on show not yet picked up
};

LevelPlayHooks& levelPlay();

}  // namespace level_ui
