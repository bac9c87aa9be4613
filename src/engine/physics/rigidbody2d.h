// Rigidbody2D: makes the colliders of its object a moving body. Without one,
// an object's colliders are static. The game moves its bodies by setting the
// object's position; the physics world only detects overlaps and contacts.
//
// Box2D reports nothing between two kinematic bodies, nor between a
// kinematic body and a static sensor: anything that must touch static
// sensors (or other moving bodies) is Dynamic.
#pragma once
#include <array>

#include "engine/content/field_codec.h"
#include "engine/core/component.h"

namespace eng {

enum class BodyType { Dynamic, Kinematic, Static };

template <>
struct EnumNames<BodyType> {
  static constexpr std::array names{"Dynamic", "Kinematic", "Static"};
};

class Rigidbody2D : public Component {
 public:
  static void bind();  // its fields and operations in the component registry
  BodyType bodyType = BodyType::Dynamic;
  // The world has no gravity; kept so content can state it.
  float gravityScale = 0.f;
};

}  // namespace eng
