#include "level/wall.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "level/piece_shape.h"

tintrail::solver::WallModel Wall::model() const {
  return {gameObject()->name, tintrail::colliderShape(*gameObject()), clearance};
}

namespace {
template <class F>
bool anyWall(F&& hit) {
  eng::World* world = eng::World::current();
  if (!world) return false;
  for (Wall* w : world->componentsOf<Wall>())
    if (w->isActiveAndEnabled() && hit(w->model())) return true;
  return false;
}
}  // namespace

bool Wall::nearAny(eng::Vec2 p) {
  return anyWall([&](const tintrail::solver::WallModel& m) { return m.shape.distance(p) <= m.clearance; });
}

bool Wall::legBlocked(eng::Vec2 a, eng::Vec2 b) {
  return anyWall([&](const tintrail::solver::WallModel& m) { return m.shape.segmentDistance(a, b) <= m.clearance; });
}

void Wall::bind() { eng::Registry::global().add<Wall>("Wall").field("clearance", &Wall::clearance); }
