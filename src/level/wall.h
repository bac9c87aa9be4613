// A static block on the ground (its collider: a box at any angle, or a
// disc). A path cannot cross it: no dot is laid within `clearance` of it,
// and no leg between two dots passes that close, so a stroke that meets a
// wall lays no more dots. A ball that touches one fails like a ball contact.
#pragma once
#include "engine/core/component.h"
#include "solver/pieces.h"

class Wall : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  float clearance = 0.6f;

  tintrail::solver::WallModel model() const;

  // Over every wall of the world: p lies within a wall's clearance; the
  // segment a–b passes within it.
  static bool nearAny(eng::Vec2 p);
  static bool legBlocked(eng::Vec2 a, eng::Vec2 b);
};
