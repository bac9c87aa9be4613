// The pieces on a level's ground besides balls, spots and coins: walls,
// sweepers, speed zones (mud and boost), gates and their switches. Their
// shapes and how they move are here, as plain functions: the game's
// components and the solver's drive both call these, so a piece stands in
// the same place at the same step in both, to the last bit.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tintrail::solver {

using eng::Vec2;

enum class CarColor;

// Box2D makes every polygon this much thicker than drawn (its polygon
// radius): a ball touches a box once its centre is within r + this of it.
inline constexpr float kPolygonSkin = 0.01f;

// Box2D counts a trigger (a spot, a coin, a switch) as entered while the gap
// between its circle and a ball's is below ten float epsilons, not only once
// they overlap: a ball that comes exactly to the edge has taken the coin.
inline constexpr float kTriggerSlack = 10.f * 1.1920929e-7f;
// A ball of radius r at p is over the round trigger of radius rt at t, as
// the game's physics decides it in the same step.
inline bool overTrigger(Vec2 p, float r, Vec2 t, float rt) { return Vec2::distance(p, t) - (r + rt) < kTriggerSlack; }

// A box (half extents, turned by `angle` degrees about its centre) or a disc.
struct Shape {
  enum Kind { Box, Disc };
  Kind kind = Box;
  Vec2 center;
  Vec2 half;          // Box
  float radius = 0.f; // Disc
  float angle = 0.f;  // Box, degrees anticlockwise

  // Distance from p to the shape; 0 on or inside it.
  float distance(Vec2 p) const;
  // Smallest distance from the segment a–b to the shape; 0 when it crosses.
  float segmentDistance(Vec2 a, Vec2 b) const;
  // The point of the shape nearest p (p itself when inside).
  Vec2 closest(Vec2 p) const;
  // A ball of radius r at c touches the shape as Box2D decides it (with the
  // polygon skin for a box).
  bool touches(Vec2 c, float r) const;
  // Bounding box.
  Vec2 lo() const;
  Vec2 hi() const;
  Shape movedTo(Vec2 c, float a) const {
    Shape s = *this;
    s.center = c;
    s.angle = a;
    return s;
  }
};

// A static block: no dot is laid within `clearance` of it, and no leg of a
// path passes that close.
struct WallModel {
  std::string name;
  Shape shape;
  float clearance = 0.6f;
};

// A bar or block on a fixed track, moving from the first step of the drive.
struct SweeperModel {
  enum Track { Line, Turn };
  std::string name;
  Shape shape;       // its start pose
  Track track = Line;
  Vec2 travel;       // Line: from the start to the far end (it goes back and forth)
  Vec2 pivot;        // Turn: from the start position to the pivot
  float speed = 1.f; // Line: units per second; Turn: degrees per second (negative: clockwise)

  Shape at(int step, float frameTime) const;
};

// Ground that scales a driving ball's speed while its centre is inside.
struct ZoneModel {
  std::string name;
  Shape shape;
  float factor = 1.f;
};

// A wall that slides by `slide` within `openTime` seconds from the step after
// a ball of its colour first drives over its switch.
struct GateModel {
  std::string name;
  CarColor color{};
  Shape shape;  // closed
  Vec2 slide;
  float openTime = 0.5f;

  // Where it stands at `step` when the switch was pressed at `switchStep`
  // (negative: not pressed).
  Shape at(int step, int switchStep, float frameTime) const;
  // Every pose it can take, as one box around them all (closed to open).
  Vec2 sweptLo() const;
  Vec2 sweptHi() const;
};

// A ball of its colour overlapping it (centre distance below the sum of the
// radii, like a coin) opens every gate of that colour.
struct SwitchModel {
  std::string name;
  CarColor color{};
  Vec2 position;
  float radius = 0.f;
};

// Motion, in the arithmetic the game uses at every fixed step.
struct Pose {
  Vec2 position;
  float angle = 0.f;
};
Pose sweeperPose(SweeperModel::Track track, Vec2 start, float startAngle, Vec2 travel, Vec2 pivot, float speed,
                 int step, float frameTime);
// Fraction of the way open, 0 to 1.
float gateOpening(int stepsSincePressed, float openTime, float frameTime);
// How far a ball moves in one step.
inline float stepReach(float speed, float factor, float frameTime) { return speed * factor * frameTime; }
// The product of the factors of the zones that hold p, in level order.
float speedFactorAt(const std::vector<ZoneModel>& zones, Vec2 p);

}  // namespace tintrail::solver
