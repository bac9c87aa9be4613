// The solver's view of the level the game has built: balls (in the order
// the turn sequencer finds them), spots, coins, the ground and the pieces
// (moving ones at their start), with the positions and collider sizes of
// the live objects.
#pragma once
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "solver/level_model.h"

namespace tintrail {

// Builds the model from the level under `levelRoot` (the holder's first
// child). Returns none with a reason when the level lacks what play needs.
std::optional<solver::LevelModel> modelOfLiveLevel(const eng::GameObject& levelRoot, std::string* reason);

}  // namespace tintrail
