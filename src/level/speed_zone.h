// Mud or boost ground: a driving ball whose centre is inside moves at
// `factor` times its speed (the prefabs hold the factors). The zone is a box
// of `size` (turned with its object) or, with a `radius`, a disc; it has no
// collider, so paths are drawn over it as over the ground.
#pragma once
#include "engine/core/component.h"
#include "solver/pieces.h"

class SpeedZone : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  float factor = 1.f;
  eng::Vec2 size{1.f, 1.f};
  float radius = 0.f;  // > 0: a disc

  tintrail::solver::ZoneModel model() const;
  // The speed factor at p over every zone of the world (their product, in
  // hierarchy order, as the solver takes it).
  static float factorAt(eng::Vec2 p);
};
