#include "level_ui/run_stars.h"

#include "level_ui/level_play_hooks.h"
#include "level_ui/level_run.h"

RunStars RunStars::ofCurrentRun() {
  const LevelRun& run = LevelRun::current();
  const auto& coinsLeft = level_ui::levelPlay().coinsLeft;
  RunStars s;
  s.won = run.outcome() == LevelRun::Outcome::Won;
  s.noHint = !run.hintUsed();
  s.allCoins = !coinsLeft || coinsLeft() == 0;
  return s;
}
