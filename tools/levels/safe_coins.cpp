/*
 * Alternates solving and moving: the solver makes a plan, the plan's drives are replayed into
 * per-frame positions, and those positions, snapped to a grid, become the candidate places for the
 * coins it missed. The level is changed in place, so the next solve sees the moved coins. Success
 * is returned only straight after a solve that takes every coin.
 */
#include "safe_coins.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "solver/drive_sim.h"
#include "solver/level_validator.h"
#include "solver/solver.h"

namespace tintrail::levels {

using solver::Vec2;

namespace {

constexpr float kGrid = 0.25f;
constexpr float kCoinApart = 1.2f;   // from another coin
constexpr float kClearOfEnds = 0.5f; // beyond touching a ball or a spot
constexpr int kRounds = 4;           // a moved coin can turn the plan; then it is solved again

// Rounds each axis to the nearest grid step: x = 1.30 is 5.2 steps, so 5, which gives 1.25.
Vec2 snapped(Vec2 p) { return {std::round(p.x / kGrid) * kGrid, std::round(p.y / kGrid) * kGrid}; }

// Every frame's place of every ball on the plan.
std::vector<Vec2> routePoints(const solver::LevelModel& level, const solver::Solution& plan) {
  std::vector<Vec2> out;
  for (const auto& p : plan.balls) {
    auto pts = p.finger;
    pts.push_back(p.spot);
    auto t = solver::driveTrajectory(level, level.balls[static_cast<size_t>(p.ball)].position, pts);
    out.insert(out.end(), t.pos.begin(), t.pos.end());
  }
  return out;
}

// Needs level.ground set, which the caller checks before moving anything. The distance tests come
// first because the last step copies the whole level to validate it with the coin moved.
bool fits(const solver::LevelModel& level, size_t coin, Vec2 at, float edge) {
  if (!level.ground->contains(at, edge)) return false;
  const float cr = level.coins[coin].radius;
  for (const auto& b : level.balls)
    if (Vec2::distance(at, b.position) < b.radius + cr + kClearOfEnds) return false;
  for (const auto& s : level.spots)
    if (Vec2::distance(at, s.position) < s.radius + cr + kClearOfEnds) return false;
  for (size_t c = 0; c < level.coins.size(); ++c)
    if (c != coin && Vec2::distance(at, level.coins[c].position) < kCoinApart) return false;
  solver::LevelModel moved = level;
  moved.coins[coin].position = at;
  return solver::validateLevel(moved).empty();
}

}  // namespace

solver::SolveOptions safeCoinPlanOptions(float margin) {
  solver::SolveOptions o;
  o.ballMargin = margin;
  o.coinBonus = kAllCoinsBonus;
  o.timeLimitSeconds = 1e9;  // the pair-check cap bounds it
  return o;
}

bool placeCoinsOnSafePlan(solver::LevelModel& level, float margin, float edge, std::string* why) {
  const solver::SolveOptions safe = safeCoinPlanOptions(margin);
  // With kRounds at 4 this solves up to five times but moves coins in at most four rounds; the
  // last pass only judges the fourth.
  for (int round = 0; round <= kRounds; ++round) {
    solver::Solution plan = solver::solveLevel(level, safe);
    if (!plan.solved) {
      if (why) *why = "no plan keeps the margin: " + plan.reason;
      return false;
    }
    if (plan.coins == static_cast<int>(level.coins.size())) return true;
    if (round == kRounds || !level.ground) break;
    const std::vector<Vec2> route = routePoints(level, plan);
    for (size_t c = 0; c < level.coins.size(); ++c) {
      if (plan.drive.coinTakenBy[c] >= 0) continue;
      const Vec2 was = level.coins[c].position;
      std::vector<std::tuple<float, float, float>> places;  // distance from where it was, x, y
      for (Vec2 q : route) {
        Vec2 g = snapped(q);
        places.emplace_back(Vec2::distance(g, was), g.x, g.y);
      }
      // Distance leads the tuple, so the nearest place comes first and ties go to the smaller x,
      // then y. Frames that snap to one point leave repeats, dropped to spare fits the same check.
      std::sort(places.begin(), places.end());
      places.erase(std::unique(places.begin(), places.end()), places.end());
      bool moved = false;
      for (const auto& [d, x, y] : places) {
        if (fits(level, c, {x, y}, edge)) {
          // Written at once, so coins handled later in this round keep apart from the new place; a
          // later failure leaves the move in the level.
          level.coins[c].position = {x, y};
          moved = true;
          break;
        }
      }
      if (!moved) {
        if (why) *why = level.coins[c].name + " finds no place on the safe plan's route";
        return false;
      }
    }
  }
  if (why) *why = "the safe plan still misses a coin after the coins were moved onto its route";
  return false;
}

}  // namespace tintrail::levels
