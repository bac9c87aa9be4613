#include "engine/physics/collider2d.h"

#include "engine/content/type_builder.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
std::vector<Collider2D*>& live() {
  static std::vector<Collider2D*> v;
  return v;
}
uint64_t g_nextId = 0;

bool positiveFinite(float v) { return std::isfinite(v) && v > 0.f; }
}  // namespace

bool ColliderShape::usable() const {
  if (!std::isfinite(center.x) || !std::isfinite(center.y)) return false;
  if (kind == Circle) return positiveFinite(radius);
  return positiveFinite(halfExtents.x) && positiveFinite(halfExtents.y);
}

Collider2D::Collider2D(ColliderShape::Kind kind) : id_(++g_nextId), kind_(kind) { live().push_back(this); }

Collider2D::~Collider2D() {
  auto& v = live();
  // Scenes are torn down newest first, so search from the back.
  auto it = std::find(v.rbegin(), v.rend(), this);
  if (it != v.rend()) v.erase(std::next(it).base());
}

const std::vector<Collider2D*>& Collider2D::all() { return live(); }

namespace {
// The fields every shape has, after its own size. Inherited members need the
// field type spelled out to convert the member pointer to the derived class.
template <class C>
void sharedFields(TypeBuilder<C> b) {
  b.template field<Vec2>("offset", &C::offset)
      .template field<bool>("isTrigger", &C::isTrigger)
      .template field<bool>("queryOnly", &C::queryOnly);
}
}  // namespace

void CircleCollider2D::bind() {
  sharedFields(Registry::global().add<CircleCollider2D>("CircleCollider2D").field("radius", &CircleCollider2D::radius));
}

void BoxCollider2D::bind() {
  sharedFields(Registry::global().add<BoxCollider2D>("BoxCollider2D").field("size", &BoxCollider2D::size));
}

}  // namespace eng
