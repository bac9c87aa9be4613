#include "level/piece_shape.h"

#include <cmath>

#include "engine/physics/collider2d.h"

namespace tintrail {

solver::Shape colliderShape(const eng::GameObject& o) {
  solver::Shape s;
  const float scale = std::fabs(o.worldScale());
  s.center = o.position().xy();
  s.angle = o.worldRotation();
  if (auto* c = o.getComponent<eng::CircleCollider2D>()) {
    s.kind = solver::Shape::Disc;
    s.radius = c->radius * scale;
  } else if (auto* b = o.getComponent<eng::BoxCollider2D>()) {
    s.half = b->size * (0.5f * scale);
  } else {
    s.half = eng::Vec2{0.5f, 0.5f} * scale;
  }
  return s;
}

}  // namespace tintrail
