// Colliders: circle and box shapes on an object, solid or trigger (sensor).
// Sizes and offsets are in the object's local units and scale with its world
// scale. A collider only describes its shape; Physics2D owns the bodies.
#pragma once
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

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  Vec2 offset;
  bool isTrigger = false;
  // Only answers point queries (what lies under a finger) and begins no
  // overlap or contact: a larger target for a finger than for the objects
  // that move through it.
  bool queryOnly = false;

  virtual ColliderShape shapeAt(float worldScale) const = 0;
  // Never reused, so a fixture can name its collider without a pointer.
  uint64_t colliderId() const { return id_; }

  // Every collider alive in the process, in creation order.
  static const std::vector<Collider2D*>& all();

 private:
  friend class Physics2D;
  uint64_t id_;
  // The body and slot a physics world keeps for this collider, so that its
  // sync each frame goes straight to them. Set and cleared by that world.
  const void* linkedTo_ = nullptr;
  void* body_ = nullptr;
  std::size_t slot_ = 0;
};

class CircleCollider2D : public Collider2D {
 public:
  static void bind();  // its fields and operations in the component registry
  float radius = 0.5f;
  ColliderShape shapeAt(float worldScale) const override;
};

class BoxCollider2D : public Collider2D {
 public:
  static void bind();  // its fields and operations in the component registry
  Vec2 size{1.f, 1.f};
  ColliderShape shapeAt(float worldScale) const override;
};

}  // namespace eng
