// Notices a level that stands still once its balls drive: no ball has
// driven for kQuietSeconds of game time while no finger was down. A touch
// ends a driving ball's drive, and a ball may have no path to drive; the
// player then has these seconds to draw it again before the run fails.
#pragma once

class StallWatch {
 public:
  static constexpr float kQuietSeconds = 2.f;

  void reset() { quiet_ = 0.f; }
  // One frame of `gameDt` game time; true once the quiet has lasted.
  bool tick(float gameDt, bool anyBallDriving, bool fingerDown) {
    if (anyBallDriving || fingerDown) {
      quiet_ = 0.f;
      return false;
    }
    quiet_ += gameDt;
    return quiet_ >= kQuietSeconds;
  }

 private:
  float quiet_ = 0.f;
};
