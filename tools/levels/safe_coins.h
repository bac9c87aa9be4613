// Coins a safe plan takes: a pack level's stars are all in reach of a plan
// that keeps the hint's margin between balls and from every moving piece.
#pragma once
#include <string>

#include "solver/level_model.h"
#include "solver/solve_options.h"

namespace tintrail::levels {

constexpr float kSafeMargin = 0.5f;      // the hint's margin
constexpr float kAllCoinsBonus = 30.f;   // length a coin is worth: more than any detour to it

// The solve that finds the plan the bot keeps for a pack level: `margin`
// between balls, every coin worth kAllCoinsBonus, bounded by pair checks only.
solver::SolveOptions safeCoinPlanOptions(float margin = kSafeMargin);

// Moves each coin that the safe plan misses to the 0.25-grid point of that
// plan's route nearest to where it stood (kept `edge` inside the ground, off
// the balls and spots, apart from the other coins), and solves again, until
// the safe plan takes every coin. False, with the reason, when no safe plan
// exists or a coin finds no place.
bool placeCoinsOnSafePlan(solver::LevelModel& level, float margin, float edge, std::string* why);

}  // namespace tintrail::levels
