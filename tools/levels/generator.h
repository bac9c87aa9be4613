// Proposes levels for a target difficulty and keeps one only when the
// solver proves it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "solver/level_model.h"
#include "solver/solver.h"

namespace tintrail::levels {

struct GenerateOptions {
  uint64_t seed = 1;
  double difficulty = 3.0;  // target score (see Solution::difficulty)
  int balls = 0;            // 0: chosen from the difficulty
  int coins = -1;           // -1: chosen from the difficulty
  int minDetours = 0;       // keep only levels whose plan needs this many detours
  int tries = 300;          // proposals made at most
  double tolerance = 0.5;   // stop at the first proof this close to the target
  std::string name = "Generated level";
  std::string piece;         // "", "walls", "sweepers", "mud", "boost", "zones" or "gates" (piece_layout.h)
  int pieces = 1;            // how many of them
  float proofMargin = 0.5f;  // with pieces: a plan must keep this between balls and from what moves
  int proposal = -1;         // >= 0: only this proposal of the seed's stream (0 is the first), proved or refused
};

struct Generated {
  solver::LevelModel level;
  solver::Solution solution;
  int tries = 0;
  int proposal = 0;  // its place in the seed's stream of proposals
};

// Template sizes (radii) come from the prefab files in `contentDir`. With
// pieces, coins a safe plan misses are moved onto its route (safe_coins.h).
std::optional<Generated> generateLevel(const GenerateOptions& opt, const std::string& contentDir, std::string* why);

// Pairs of balls whose planned drives pass through the same place at
// different times.
int crossingsInSpace(const solver::LevelModel& level, const solver::Solution& sol);

// A one-line description of what a solved level asks of the player.
std::string describeIdea(const solver::LevelModel& level, const solver::Solution& sol);

}  // namespace tintrail::levels
