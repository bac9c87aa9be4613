// Finds, for every ball in turn order, the finger path a player (or the bot)
// drags so that the drive wins with the safety margins of SolveOptions.
//
// To play a plan: touch down on the ball's centre, move through `finger` one
// point per move event, move onto the spot's centre and lift there. Each
// finger point then lays exactly one dot and the game drives the ball through
// them and on to the spot's centre, as `drive` shows.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "solver/drive_sim.h"
#include "solver/level_model.h"
#include "solver/path_candidates.h"
#include "solver/solve_options.h"

namespace tintrail::solver {

struct BallPlan {
  int ball = -1;              // index into LevelModel::balls (turn order)
  std::vector<Vec2> corners;  // bends of the route; empty for the straight line
  std::vector<Vec2> finger;   // finger points = dots, in drawing order
  Vec2 spot;                  // where the drag ends
  float length = 0.f;         // driven length
  float directLength = 0.f;   // straight-line distance ball → spot (round walls: the shortest way)
  bool detour = false;        // not the straight line
  int driveFrames = 0;        // frames until this ball's drive is over
  std::vector<int> coins;     // coins this ball takes
};

struct Solution {
  bool solved = false;
  std::string reason;   // why not, when not solved
  bool optimal = false; // the search ran to the end: no shorter safe plan among the routes tried
  std::vector<BallPlan> balls;  // turn order
  float totalLength = 0.f;
  float directLength = 0.f;     // sum of straight-line distances
  int detours = 0;              // balls whose plan is not the straight line
  int coins = 0;                // coins the plan collects
  int directConflicts = 0;      // pairs of balls that would meet if both drove straight
  double choiceBits = 0.0;      // how few of each ball's routes fit around the others' plans, in bits
  double difficulty = 0.0;
  DriveResult drive;            // the plan replayed by simulateDrive
  int candidates = 0;           // routes tried, all balls
  long long checks = 0;         // pair checks made
  double seconds = 0.0;
};

// The difficulty score: one point per ball, plus these for what makes a
// level hard. The levels' figures in docs/levels.md and the generator's
// targets are in this scale.
struct DifficultyWeights {
  static constexpr double kDirectConflict = 1.5;  // per pair of balls that would meet driving straight
  static constexpr double kDetour = 1.0;          // per ball whose plan is not the straight line
  static constexpr double kExtraLength = 4.0;     // per unit of length beyond the straight lines, relative
  static constexpr double kChoiceBit = 0.5;       // per bit of choice the other balls' plans take away
};

Solution solveLevel(const LevelModel& level, const SolveOptions& options = {});

// The routes tried for every ball: the slow part of a solve, and the same
// whatever the ball margin, so one set serves several solves of a level.
struct Routes {
  std::vector<std::vector<Candidate>> perBall;  // turn order; sorted by cost
  std::string problem;                          // why the level cannot be solved, when it cannot
  int count = 0;
};
Routes buildRoutes(const LevelModel& level, const SolveOptions& options = {});

// Paths already accepted: drawn[i] holds the dots ball i was given (the
// spot's centre not included); balls without one are solved for. Drawn
// paths are kept as they are: only they may pass closer than the ball
// margin to each other (they must not touch).
using DrawnPaths = std::vector<std::optional<std::vector<Vec2>>>;
Solution solveWithRoutes(const LevelModel& level, const Routes& routes, const SolveOptions& options,
                         const DrawnPaths& drawn = {});

}  // namespace tintrail::solver
