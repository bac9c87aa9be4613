#include "engine/physics/register_physics.h"

#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

void registerPhysicsComponents() {
  Registry& r = Registry::global();
  r.add<Rigidbody2D>("Rigidbody2D")
      .field("bodyType", &Rigidbody2D::bodyType)
      .field("gravityScale", &Rigidbody2D::gravityScale);
  // Inherited members need the field type spelled out to convert the
  // member pointer to the derived class.
  r.add<CircleCollider2D>("CircleCollider2D")
      .field("radius", &CircleCollider2D::radius)
      .field<Vec2>("offset", &CircleCollider2D::offset)
      .field<bool>("isTrigger", &CircleCollider2D::isTrigger)
      .field<bool>("queryOnly", &CircleCollider2D::queryOnly);
  r.add<BoxCollider2D>("BoxCollider2D")
      .field("size", &BoxCollider2D::size)
      .field<Vec2>("offset", &BoxCollider2D::offset)
      .field<bool>("isTrigger", &BoxCollider2D::isTrigger)
      .field<bool>("queryOnly", &BoxCollider2D::queryOnly);
}

}  // namespace eng
