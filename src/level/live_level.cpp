#include "level/live_level.h"

#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "level/line_drawer_ray.h"
#include "level/gate.h"
#include "level/gate_switch.h"
#include "level/park_spot.h"
#include "level/speed_zone.h"
#include "level/sweeper.h"
#include "level/wall.h"

namespace tintrail {

namespace {

float circleRadius(const eng::GameObject& o) {
  auto* c = o.getComponent<eng::CircleCollider2D>();
  return c ? c->radius * std::fabs(o.worldScale()) : 0.f;
}

void visit(const eng::GameObject& o, solver::LevelModel& m) {
  if (!o.activeInHierarchy()) return;
  if (o.tag == "car") {
    if (auto* d = o.getComponent<LineDrawerRay>()) {
      auto c = solver::colorFromName(colorName(d->car_color));
      m.balls.push_back({o.name, c.value_or(solver::CarColor::White), o.position().xy(), circleRadius(o)});
      m.speed = d->moveSpeed;
    }
  } else if (o.tag == "park") {
    if (auto* s = o.getComponent<ParkSpot>()) {
      auto c = solver::colorFromName(colorName(s->car_color));
      m.spots.push_back({o.name, c.value_or(solver::CarColor::White), o.position().xy(), circleRadius(o), ""});
    }
  } else if (o.tag == "coin") {
    m.coins.push_back({o.name, o.position().xy(), circleRadius(o)});
  } else if (o.tag == "wall") {
    if (auto* w = o.getComponent<Wall>()) m.walls.push_back(w->model());
  } else if (o.tag == "sweeper") {
    if (auto* s = o.getComponent<Sweeper>()) m.sweepers.push_back(s->model());
  } else if (o.tag == "zone") {
    if (auto* z = o.getComponent<SpeedZone>()) m.zones.push_back(z->model());
  } else if (o.tag == "gate") {
    if (auto* g = o.getComponent<Gate>()) m.gates.push_back(g->model());
  } else if (o.tag == "switch") {
    if (auto* w = o.getComponent<GateSwitch>()) {
      auto c = solver::colorFromName(colorName(w->car_color));
      m.switches.push_back({o.name, c.value_or(solver::CarColor::White), o.position().xy(), circleRadius(o)});
    }
  } else if (o.tag == "ground") {
    if (auto* b = o.getComponent<eng::BoxCollider2D>()) {
      float s = std::fabs(o.worldScale());
      m.ground = solver::Rect{o.position().xy() + b->offset * s, b->size * s};
    }
    if (auto* r = o.getComponent<eng::SpriteRenderer>()) m.groundSpriteSize = r->bounds().size();
  }
  for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), m);
}

}  // namespace

std::optional<solver::LevelModel> modelOfLiveLevel(const eng::GameObject& levelRoot, std::string* reason) {
  solver::LevelModel m;
  m.name = levelRoot.name;
  visit(levelRoot, m);
  if (!m.ground) {
    if (reason) *reason = "the level has no ground";
    return std::nullopt;
  }
  if (m.balls.empty()) {
    if (reason) *reason = "the level has no ball";
    return std::nullopt;
  }
  return m;
}

}  // namespace tintrail
