// Difficulty bands: how many balls, detours, timed crossings, coins and
// pieces a generated level has, and the solver difficulty it must reach at
// least.
#pragma once

namespace tintrail::generator {

struct Band {
  int number = 1;
  int minBalls = 1, maxBalls = 1;
  int detours = 0;    // balls whose straight line meets another ball: they must bend round
  int crossings = 0;  // balls whose straight line crosses another's route at another time
  int minCoins = 0, maxCoins = 0;
  double minDifficulty = 0.0;    // the solver's score (Solution::difficulty)
  bool refuseStraight = false;   // every ball driving straight must lose
  // Pieces (from generator version 2): walls, mud or boost, gates (each in a
  // short barrier of walls, with its switch) and sweepers.
  int walls = 0, zones = 0, gates = 0, sweepers = 0;

  bool hasPieces() const { return walls + zones + gates + sweepers > 0; }
};

inline constexpr int kBandCount = 5;

// Band 1 to kBandCount; others are clamped into that range. `version` 1
// lays no pieces.
Band band(int number, int version);

}  // namespace tintrail::generator
