// A hint: a plan for the balls not yet drawn that survives a hand's error.
//
// The bot's plans are the shortest ones that keep 0.15 between balls; drawn
// by hand with any wobble they lose. A hint keeps as wide a margin as the
// level allows (0.5 first: drawn with 0.3 units of error at every bend such
// plans still win about 70 % of the time), taking the first safe plan the
// search finds rather than the shortest, and narrows the margin step by
// step only where no plan keeps the wider one.
#pragma once
#include <optional>
#include <vector>

#include "solver/solver.h"

namespace tintrail::solver {

struct HintOptions {
  // Ball margins, widest first. The narrow ones are for paths drawn far
  // off a hint: a fragile plan still beats none.
  std::vector<float> margins{0.5f, 0.4f, 0.3f, 0.2f, 0.15f, 0.1f, 0.05f};
  long long maxChecks = 400'000;  // per margin: keeps answers the same from machine to machine
  double timeLimitSeconds = 5.0;  // per margin; only a safety net on a very slow machine
};

struct Hint {
  bool found = false;
  float margin = 0.f;  // the ball margin the plan keeps
  Solution plan;       // its balls are the ones not drawn, in turn order
  std::string reason;  // why there is none: nothing wins from the paths drawn
};

// `drawn` as for solveWithRoutes; `routes` from buildRoutes of the same level.
Hint planHint(const LevelModel& level, const Routes& routes, const DrawnPaths& drawn,
              const HintOptions& options = {});

// The hint of the turn before, kept when its routes for the balls still to
// draw still win with the paths as they were drawn and keep `keepMargin`
// between balls: no search, and the player sees the plan they were shown.
std::optional<Hint> keepHint(const LevelModel& level, const Hint& previous, const DrawnPaths& drawn,
                             float keepMargin = 0.15f);

// The route to show for ball `ball`: its start, its finger points, its spot.
std::vector<Vec2> hintRoute(const LevelModel& level, const Hint& hint, int ball);

}  // namespace tintrail::solver
