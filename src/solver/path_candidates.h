// The routes the solver tries for one ball. Each route becomes the finger
// points a player would drag through, and the drive the game would make of
// them.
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
  // Smallest distance, less the ball's radius, from the sweepers and the
  // gates of its own colour (and, once parked, from anything that moves):
  // the search keeps its ball margin from these too.
  float pieceClearance = 1e9f;
  int switchFrame = -1;  // frame it first drives over the switch of its colour, or -1
};

// The routes tried for one ball: the straight line, one bend anywhere on a
// grid, and small loops near the start (how a ball waits). Around walls each
// leg goes the shortest way between the walls' corners instead.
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

// How close anything that moves (sweepers over a whole round, gates from
// closed to open) comes to the ball once parked on its spot, less its radius.
float parkedClearance(const LevelModel& level, int ball);

// Whether `mover` (a route of ball `moverBall`) keeps `margin` from every gate
// of colour `opener` when that colour's switch is pressed at `switchFrame`
// (-1: never).
bool clearOfGates(const LevelModel& level, const Candidate& mover, int moverBall, CarColor opener, int switchFrame,
                  float margin);

}  // namespace tintrail::solver
