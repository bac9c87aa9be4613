#include "level_ui/level_run.h"

LevelRun& LevelRun::current() {
  static LevelRun run;
  return run;
}

void LevelRun::begin() {
  int next = id_ + 1;
  *this = LevelRun{};
  id_ = next;
}

bool LevelRun::decide(Outcome outcome) {
  if (!playing() || outcome == Outcome::Open) return false;
  outcome_ = outcome;
  return true;
}

bool LevelRun::recordWin(bool raisedCurrentLevel) {
  if (over_ || outcome_ != Outcome::Won || winRecorded_) return false;
  winRecorded_ = true;
  raisedCurrentLevel_ = raisedCurrentLevel;
  return true;
}

bool LevelRun::takeWinPanel() {
  if (over_ || !winRecorded_ || winPanelTaken_) return false;
  winPanelTaken_ = true;
  return true;
}
