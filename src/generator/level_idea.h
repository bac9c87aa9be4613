// The one-line idea of a solved level: what it asks of the player.
#pragma once
#include <string>

#include "solver/level_model.h"
#include "solver/solver.h"

namespace tintrail::generator {

// Pairs of balls whose planned drives pass through the same place at
// different times.
int crossingsInSpace(const solver::LevelModel& level, const solver::Solution& sol);

// A one-line description of what a solved level asks of the player.
std::string describeIdea(const solver::LevelModel& level, const solver::Solution& sol);

}  // namespace tintrail::generator
