// A LevelModel written back in the level file format (templates + overrides).
#pragma once
#include <nlohmann/json.hpp>

#include "solver/level_model.h"

namespace tintrail::levels {

nlohmann::json levelToJson(const solver::LevelModel& level);

// The whole file, one object per line, as the committed levels are laid out.
std::string levelFileText(const solver::LevelModel& level);

}  // namespace tintrail::levels
