#include "solver/hint_plan.h"

#include <algorithm>

namespace tintrail::solver {

Hint planHint(const LevelModel& level, const Routes& routes, const DrawnPaths& drawn, const HintOptions& options) {
  Hint h;
  for (float margin : options.margins) {
    SolveOptions o;
    o.ballMargin = margin;
    o.firstPlan = true;
    o.timeLimitSeconds = options.timeLimitSeconds;
    o.maxChecks = options.maxChecks;
    h.plan = solveWithRoutes(level, routes, o, drawn);
    if (h.plan.solved) {
      h.found = true;
      h.margin = margin;
      return h;
    }
    h.reason = h.plan.reason;
  }
  return h;
}

std::optional<Hint> keepHint(const LevelModel& level, const Hint& previous, const DrawnPaths& drawn,
                             float keepMargin) {
  if (!previous.found) return std::nullopt;
  std::vector<std::vector<Vec2>> dots(level.balls.size());
  std::vector<bool> have(level.balls.size(), false);
  for (size_t i = 0; i < level.balls.size(); ++i)
    if (i < drawn.size() && drawn[i]) {
      dots[i] = *drawn[i];
      have[i] = true;
    }
  for (const BallPlan& p : previous.plan.balls) {
    size_t i = static_cast<size_t>(p.ball);
    if (i < dots.size() && !have[i]) {
      dots[i] = p.finger;
      have[i] = true;
    }
  }
  for (bool h : have)
    if (!h) return std::nullopt;
  DriveResult drive = simulateDrive(level, dots);
  if (!drive.won || (level.balls.size() > 1 && drive.minClearance < keepMargin)) return std::nullopt;
  Hint kept = previous;
  kept.margin = std::min(previous.margin, drive.minClearance);
  for (BallPlan& p : kept.plan.balls)
    if (static_cast<size_t>(p.ball) < drawn.size() && drawn[static_cast<size_t>(p.ball)])
      p.finger = *drawn[static_cast<size_t>(p.ball)];
  kept.plan.drive = drive;
  return kept;
}

std::vector<Vec2> hintRoute(const LevelModel& level, const Hint& hint, int ball) {
  std::vector<Vec2> route;
  for (const BallPlan& p : hint.plan.balls) {
    if (p.ball != ball) continue;
    route.push_back(level.balls[static_cast<size_t>(ball)].position);
    route.insert(route.end(), p.finger.begin(), p.finger.end());
    route.push_back(p.spot);
  }
  return route;
}

}  // namespace tintrail::solver
