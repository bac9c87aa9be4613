#include "level/speed_zone.h"

#include <cmath>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"

tintrail::solver::ZoneModel SpeedZone::model() const {
  tintrail::solver::ZoneModel m;
  const eng::GameObject* o = gameObject();
  const float scale = std::fabs(o->worldScale());
  m.name = o->name;
  m.factor = factor;
  m.shape.center = o->position().xy();
  m.shape.angle = o->worldRotation();
  if (radius > 0.f) {
    m.shape.kind = tintrail::solver::Shape::Disc;
    m.shape.radius = radius * scale;
  } else {
    m.shape.half = size * (0.5f * scale);
  }
  return m;
}

float SpeedZone::factorAt(eng::Vec2 p) {
  eng::World* world = eng::World::current();
  if (!world) return 1.f;
  std::vector<tintrail::solver::ZoneModel> zones;
  for (SpeedZone* z : world->componentsOf<SpeedZone>())
    if (z->isActiveAndEnabled()) zones.push_back(z->model());
  return tintrail::solver::speedFactorAt(zones, p);
}

void SpeedZone::bind() {
  eng::Registry::global()
      .add<SpeedZone>("SpeedZone")
      .field("factor", &SpeedZone::factor)
      .field("size", &SpeedZone::size)
      .field("radius", &SpeedZone::radius);
}
