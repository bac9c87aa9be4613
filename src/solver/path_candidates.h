// The routes the solver tries for one ball: the straight line, one bend
// anywhere on a grid, and small loops near the start (how a ball waits).
// Each route becomes the finger points a player would drag through, and the
// drive the game would make of them.
#pragma once
#include <string>
#include <vector>

#include "solver/drive_sim.h"
#include "solver/level_model.h"
#include "solver/solve_options.h"

namespace tintrail::solver {

struct Candidate {
  std::vector<Vec2> corners;  // bends of the route; empty for the straight line
  std::vector<Vec2> finger;   // dots, in drawing order (the spot's centre not included)
  Trajectory traj;
  float length = 0.f;  // driven length, start to spot centre
  float cost = 0.f;    // length − coin bonus
  std::vector<int> coins;  // coins this route takes
  Vec2 boxMin, boxMax;     // bounds of the trajectory
  bool direct = false;
};

// Sorted by cost (ties: fewer bends first). Empty when none is drawable;
// `why` then says what stood in the way.
std::vector<Candidate> buildCandidates(const LevelModel& level, int ball, const SolveOptions& opt, std::string* why = nullptr);

// Turns a route (start, bends, spot) into finger points and its drive; false
// when it cannot be drawn or would be unsafe on its own.
bool makeCandidate(const LevelModel& level, int ball, const std::vector<Vec2>& corners, const SolveOptions& opt,
                   Candidate& out, std::string* why = nullptr);

// The route a player has already drawn: `dots` as the game laid them (the
// spot's centre not included), driven as the game will drive them. Nothing
// is checked: it is what it is.
Candidate drawnCandidate(const LevelModel& level, int ball, const std::vector<Vec2>& dots);

}  // namespace tintrail::solver
