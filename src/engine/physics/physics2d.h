// Physics2D: the 2D physics world of one engine. It keeps a body for every
// object that has enabled colliders and is active, following the object's
// transform; it reports when trigger overlaps and solid contacts begin, and
// answers point queries ("what is under the finger").
//
// Bodies never move their objects: the game places objects, the step only
// detects what they touch. Box2D stays inside physics2d.cpp.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Collider2D;
class World;

struct RayHit {
  Collider2D* collider = nullptr;  // valid for this frame
  Vec2 point;                      // where the ray met the collider
  Ref<GameObject> object;
  std::string tag;
};

class Physics2D {
 public:
  // Becomes the current physics world when there is none yet.
  explicit Physics2D(World& world);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  static Physics2D* current();

  // Frame step 7, with the scaled frame time: bring bodies in line with
  // their objects, step the world, then call onTriggerEnter /
  // onContactBegin on every component of both objects of each overlap or
  // contact that began. With dt <= 0 (time scale 0) nothing moves, so the
  // step does nothing at all; overlaps that begin while time stands still
  // are reported on the first step after it runs again.
  void step(float dt);

  // The collider whose shape contains `worldPoint` (a ray along the view
  // axis). Several: the one drawn on top, then the object created last.
  // Triggers count; query-only colliders unless `queryOnlyToo` is false.
  // Bodies are brought up to date first, so objects placed or created
  // earlier in the frame are found.
  std::optional<RayHit> rayCastAtPoint(Vec2 worldPoint, bool queryOnlyToo = true);
  // The same on the current physics world (none: no hit).
  static std::optional<RayHit> rayCast(Vec2 worldPoint, bool queryOnlyToo = true);

  // Draw order of an object (higher is drawn on top), set by rendering to
  // the sprite sorting order. Default: 0 for every object.
  void setDrawOrder(std::function<int(const GameObject&)> order);

  // Creates and removes bodies to match the objects now, and moves them to
  // their objects' transforms. step() and rayCastAtPoint() call it.
  void syncBodies();

  // Introspection (tests, the driver).
  size_t bodyCount() const;
  bool hasBody(const GameObject& obj) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
