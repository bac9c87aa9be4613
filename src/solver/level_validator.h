// The level rules: what makes a level file refusable before anyone plays it.
#pragma once
#include <string>
#include <vector>

#include "solver/level_model.h"

namespace tintrail::solver {

struct LevelProblem {
  std::string rule;     // short stable name, e.g. "ball-without-spot"
  std::string message;  // names the objects involved
};

// Every rule the level breaks; empty when it is playable.
std::vector<LevelProblem> validateLevel(const LevelModel& level);

}  // namespace tintrail::solver
