// Colliders: circle and box shapes on an object, solid or trigger (sensor).
// Sizes and offsets are in the object's local units and scale with its world
// scale. A collider only describes its shape; Physics2D owns the bodies.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// A collider's shape in body space (world scale applied), as Physics2D
// builds it. A shape that is not `usable()` (zero or non-finite size) has no
// fixture: an object scaled to nothing touches nothing.
struct ColliderShape {
  enum Kind { Circle, Box };
  Kind kind = Circle;
  Vec2 center;
  float radius = 0;   // Circle
  Vec2 halfExtents;   // Box
  bool usable() const;
  bool operator==(const ColliderShape&) const = default;
};

// What a physics world made of a collider: the fixture's shape and kind, or
// no fixture at all.
struct ColliderFit {
  ColliderShape shape;
  bool made = false;  // there is a fixture
  bool sensor = false;
  bool queryOnly = false;
};

// A circle or a box (the two kinds below); which one is fixed when it is made.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vec2 offset;
  bool isTrigger = false;
  // Only answers point queries (what lies under a finger) and begins no
  // overlap or contact: a larger target for a finger than for the objects
  // that move through it.
  bool queryOnly = false;

  // Physics asks for it every frame for every collider, hence no virtual call.
  ColliderShape shapeAt(float worldScale) const;
  // Never reused, so a fixture can name its collider without a pointer.
  uint64_t colliderId() const { return id_; }

  // Every collider alive in the process, in creation order.
  static const std::vector<Collider2D*>& all();

 protected:
  explicit Collider2D(ColliderShape::Kind kind);

 private:
  friend class Physics2D;
  uint64_t id_;
  ColliderShape::Kind kind_;
  // The body and slot a physics world keeps for this collider, so that its
  // sync each frame goes straight to them, and what it made of it there, so
  // that an unchanged collider is known as such without a visit to the slot.
  // Set and cleared by that world.
  const void* linkedTo_ = nullptr;
  void* body_ = nullptr;
  std::size_t slot_ = 0;
  ColliderFit fit_;
};

class CircleCollider2D final : public Collider2D {
 public:
  CircleCollider2D() : Collider2D(ColliderShape::Circle) {}
  static void bind();  // its fields and operations in the component registry
  float radius = 0.5f;
};

class BoxCollider2D final : public Collider2D {
 public:
  BoxCollider2D() : Collider2D(ColliderShape::Box) {}
  static void bind();  // its fields and operations in the component registry
  Vec2 size{1.f, 1.f};
};

inline ColliderShape Collider2D::shapeAt(float s) const {
  ColliderShape sh;
  sh.kind = kind_;
  sh.center = offset * s;
  if (kind_ == ColliderShape::Circle) {
    sh.radius = std::fabs(static_cast<const CircleCollider2D*>(this)->radius * s);
  } else {
    const Vec2 size = static_cast<const BoxCollider2D*>(this)->size;
    sh.halfExtents = {std::fabs(size.x * s) * 0.5f, std::fabs(size.y * s) * 0.5f};
  }
  return sh;
}

}  // namespace eng
