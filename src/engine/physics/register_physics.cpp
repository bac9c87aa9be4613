#include "engine/physics/register_physics.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

void registerPhysicsComponents() {
  Rigidbody2D::bind();
  CircleCollider2D::bind();
  BoxCollider2D::bind();
}

}  // namespace eng
