#include "engine/physics/rigidbody2d.h"

#include "engine/content/type_builder.h"

namespace eng {

void Rigidbody2D::bind() {
  Registry::global()
      .add<Rigidbody2D>("Rigidbody2D")
      .field("bodyType", &Rigidbody2D::bodyType)
      .field("gravityScale", &Rigidbody2D::gravityScale);
}

}  // namespace eng
