// Generated levels: a level from a generator version, a band and a seed,
// laid out from its routes and proven before it is offered. The same three
// numbers give the same level file, byte for byte, on every build.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "generator/bands.h"
#include "generator/pieces.h"
#include "solver/level_model.h"
#include "solver/solver.h"

namespace tintrail::generator {

// Bump when anything changes the levels a seed gives (the layout, the
// proof, the pieces, the solver's search): old codes then still name the
// version they were made with, and a build that no longer makes it says so.
// Version 1 lays no pieces; version 2 lays walls, mud and boost, gates and
// sweepers in bands 3 to 5. This build makes both.
inline constexpr int kGeneratorVersion = 2;
inline constexpr int kOldestGeneratorVersion = 1;
inline constexpr uint32_t kMaxSeed = 0xFFFFFFFFu;

struct LevelRecipe {
  int version = kGeneratorVersion;
  int band = 1;
  uint32_t seed = 0;
};

struct GeneratedLevel {
  LevelRecipe recipe;
  solver::LevelModel level;
  solver::Solution solution;  // the solver's shortest plan
  float planClearance = 0.f;  // the laid plan's clearance between balls
  int attempts = 0;           // layouts made until one was proven
  std::string text;           // the level file
};

// Nullopt (with `why`) for a version this build does not make or when no
// layout could be proven within the attempts allowed (not seen so far).
std::optional<GeneratedLevel> generateLevel(const LevelRecipe& recipe, std::string* why = nullptr);

}  // namespace tintrail::generator
