// Reads a level file (content/levels/level_NN.json) into a LevelModel,
// resolving its templates (content/prefabs/*.json) for the collider sizes.
// Errors name the file, the JSON path and the reason.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/errors.h"
#include "solver/level_model.h"

namespace tintrail::solver {

using LevelFileError = eng::ContentError;

// `file` is a path on disk; template paths inside it resolve from `contentDir`
// and must stay inside it.
LevelModel readLevelFile(const std::string& file, const std::string& contentDir);

// Same, from parsed JSON; `label` names the source in errors.
LevelModel readLevelJson(const nlohmann::json& level, const std::string& label, const std::string& contentDir);

}  // namespace tintrail::solver
