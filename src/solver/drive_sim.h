// The drive, frame by frame, with the game's arithmetic: every ball moves
// towards its current path point by at most speed × frame time (32-bit
// floats, landing exactly on the point) and takes the next point once it
// stands on this one within 1e-5; its drive ends one frame after it lands on
// the last point, its spot's centre. All balls start in the same frame.
#pragma once
#include <string>
#include <vector>

#include "solver/level_model.h"

namespace tintrail::solver {

// One ball's positions: pos[0] is the start, pos[k] the position after the
// k-th driving step; after the last entry the ball stands still.
struct Trajectory {
  std::vector<Vec2> pos;
  int driveFrames = 0;  // frames until the drive is over (the landing on the last point + 1)
  // Smallest distance, over every landing, between the reach left in the
  // landing frame and a whole step or none. Near 0 means a rounding error of
  // the points could shift the landing by one frame.
  float landingSlack = 0.f;

  Vec2 at(int frame) const { return frame < static_cast<int>(pos.size()) ? pos[frame] : pos.back(); }
  int lastFrame() const { return static_cast<int>(pos.size()) - 1; }
};

// `points` is the whole path, the spot's centre included as the last point.
// A drive longer than `maxFrames` is cut off there (pos then ends early).
Trajectory driveTrajectory(Vec2 start, const std::vector<Vec2>& points, float speed, float frameTime,
                           int maxFrames = 1 << 16, const std::vector<ZoneModel>& zones = {});
// The same over the level's speed zones, at its speed and frame time.
Trajectory driveTrajectory(const LevelModel& level, Vec2 start, const std::vector<Vec2>& points);

// Length of the driven polyline start → points.
float pathLength(Vec2 start, const std::vector<Vec2>& points);

struct DriveResult {
  bool won = false;
  bool contact = false;       // two balls touched: the level fails
  int contactFrame = -1;
  int contactA = -1, contactB = -1;  // ball indices; contactB -1 when ball A met a piece
  std::string contactPiece;   // the wall, sweeper or gate ball A met
  float minPieceClearance = 1e9f;  // smallest distance of a ball from a wall, sweeper or gate, less its radius
  std::vector<int> switchFrame;    // per switch: frame a ball of its colour first drove over it, or -1
  int winFrame = -1;          // frame in which the last spot was parked
  int endFrame = 0;           // frame in which the last drive ended
  float minClearance = 1e9f;  // smallest centre distance minus both radii, any pair, any frame
  int clearanceA = -1, clearanceB = -1, clearanceFrame = -1;
  std::vector<int> parkFrame;    // per ball: frame it parked its own spot, or -1
  // Coins are taken while the level is undecided: not after the win.
  std::vector<int> coinTakenBy;  // per coin: ball that took it, or -1
  std::vector<int> coinFrame;    // per coin: frame it was taken in, or -1
  int coinsTaken = 0;
  int wrongSpotEntries = 0;      // entries into a spot of another colour (harmless, but run the level check)
};

// Plays the drive of a whole level. `dots[i]` are ball i's path points in
// drawing order, without the spot's centre, which is appended as the game does.
// Runs until every drive is over, or until the first contact: two balls, or a
// ball and a wall, a sweeper or a gate where it stands in that frame.
DriveResult simulateDrive(const LevelModel& level, const std::vector<std::vector<Vec2>>& dots);

}  // namespace tintrail::solver
