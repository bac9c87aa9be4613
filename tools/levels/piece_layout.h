// Places pieces on a proposed level for the generator: walls across the
// balls' straight lines, sweepers on tracks across the ground, mud or boost
// on the way, or a barrier with a gate whose switch lies on another ball's
// way. The level rules and the solver decide whether the result is kept.
#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "solver/level_model.h"

namespace tintrail::levels {

// Kinds: "walls", "sweepers", "mud", "boost", "zones" (mud and boost),
// "gates", or several joined by "+" (the first gets `count` pieces, the
// others one each). False when this level has no room for them.
bool addPieces(std::mt19937_64& rng, solver::LevelModel& level, const std::string& kind, int count,
               float switchRadius);

bool knownPieceKind(const std::string& kind);

}  // namespace tintrail::levels
