// A LevelModel written back in the level file format (templates + overrides).
#pragma once
#include <nlohmann/json.hpp>

#include "solver/level_model.h"

namespace tintrail::generator {

nlohmann::json levelToJson(const solver::LevelModel& level);

// The whole file, one object per line, as the committed levels are laid out.
// `generator`, when an object, is written as the file's "generator" entry
// (what made the level: version, band, seed, code).
std::string levelFileText(const solver::LevelModel& level, const nlohmann::json& generator = nullptr);

}  // namespace tintrail::generator
