#include "level/sweeper.h"

#include <algorithm>
#include <cmath>

#include "engine/content/type_builder.h"
#include "engine/content/objects.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "level/piece_shape.h"
#include "solver/portable_trig.h"
#include "level_ui/level_run.h"

namespace solver = tintrail::solver;

namespace {
constexpr float kRadToDeg = 180.f / 3.14159265358979f;
constexpr float kTrackWidth = 0.16f;
solver::SweeperModel::Track toModel(Sweeper::Track t) {
  return t == Sweeper::Track::Line ? solver::SweeperModel::Line : solver::SweeperModel::Turn;
}
}  // namespace

void Sweeper::awake() {
  run_ = LevelRun::current().id();
  start_ = gameObject()->position().xy();
  startAngle_ = gameObject()->worldRotation();
  gameObject()->setSmoothMotion(true);  // moves in fixed steps
}

void Sweeper::start() { drawTrack(); }

solver::SweeperModel Sweeper::model() const {
  solver::SweeperModel m;
  m.name = gameObject()->name;
  m.shape = tintrail::colliderShape(*gameObject()).movedTo(start_, startAngle_);
  m.track = toModel(track);
  m.travel = travel;
  m.pivot = pivot;
  m.speed = speed;
  return m;
}

void Sweeper::startAll() {
  if (eng::World* world = eng::World::current())
    for (Sweeper* s : world->componentsOf<Sweeper>()) s->moving_ = true;
}

void Sweeper::update() {
  if (moving_) eng::Time::wakeIn(eng::Time::untilFixedStep());
}

void Sweeper::fixedUpdate() {
  if (!moving_) return;
  // It stops with the balls of a failed run, where they met.
  const LevelRun& run = LevelRun::current();
  if (run.id() != run_ || run.outcome() == LevelRun::Outcome::Failed) return;
  ++step_;
  solver::Pose p = solver::sweeperPose(toModel(track), start_, startAngle_, travel, pivot, speed, step_,
                                       eng::Time::fixedDeltaTime());
  eng::GameObject* self = gameObject();
  self->setPosition(eng::Vec3(p.position.x, p.position.y, self->position().z));
  // The level root is never turned: the local angle is the world's.
  self->localRotation = p.angle;
}

// The track under the sweeper and an arrow just ahead of it, both siblings
// of the sweeper so they stay where they are while it moves.
void Sweeper::drawTrack() {
  eng::GameObject* parent = gameObject()->parent();
  solver::Shape shape = tintrail::colliderShape(*gameObject());
  auto put = [&](const eng::Template& t, eng::Vec2 at, float angle, eng::Vec2 size) {
    eng::GameObject* o = eng::Objects::cloneAt(t, eng::Vec3(at.x, at.y, 0), parent);
    if (!o) return;
    o->localRotation = angle;
    if (auto* r = o->getComponent<eng::SpriteRenderer>(); r && size.x > 0.f) r->size = size;
  };
  if (track == Track::Line) {
    float len = travel.magnitude();
    if (!(len > 0.f)) return;
    float angle = std::atan2(travel.y, travel.x) * kRadToDeg;
    put(track_prefab, start_ + travel * 0.5f, angle, {len + kTrackWidth, kTrackWidth});
    // Ahead of the bar along its way: its reach along the track, and a little more.
    eng::Vec2 dir = travel * (1.f / len);
    float reach = 0.f;
    for (eng::Vec2 probe = start_;; probe = probe + dir * 0.05f) {
      if (shape.distance(probe) > 0.f || reach > 20.f) break;
      reach += 0.05f;
    }
    put(arrow_prefab, start_ + dir * (reach + 0.35f), angle, {});
    return;
  }
  // Turning: a ring round everything the bar sweeps, the arrow at its far tip.
  eng::Vec2 center = start_ + pivot;
  eng::Vec2 tip = start_;
  float far = 0.f;
  if (shape.kind == solver::Shape::Disc) {
    far = eng::Vec2::distance(center, shape.center) + shape.radius;
    eng::Vec2 d = shape.center - center;
    float len = d.magnitude();
    tip = len > 0.f ? center + d * (far / len) : shape.center + eng::Vec2{shape.radius, 0.f};
  } else {
    for (eng::Vec2 k : {eng::Vec2{-1, -1}, eng::Vec2{1, -1}, eng::Vec2{1, 1}, eng::Vec2{-1, 1}}) {
      eng::Vec2 q = shape.center + solver::turned(eng::Vec2{k.x * shape.half.x, k.y * shape.half.y}, shape.angle);
      if (float d = eng::Vec2::distance(q, center); d > far) {
        far = d;
        tip = q;
      }
    }
  }
  put(ring_prefab, center, 0.f, {2.f * far, 2.f * far});
  float out = std::atan2(tip.y - center.y, tip.x - center.x) * kRadToDeg;
  put(arrow_prefab, tip, out + (speed >= 0.f ? 90.f : -90.f), {});
}

void Sweeper::bind() {
  eng::Registry::global()
      .add<Sweeper>("Sweeper")
      .field("track", &Sweeper::track)
      .field("travel", &Sweeper::travel)
      .field("pivot", &Sweeper::pivot)
      .field("speed", &Sweeper::speed)
      .field("track_prefab", &Sweeper::track_prefab)
      .field("ring_prefab", &Sweeper::ring_prefab)
      .field("arrow_prefab", &Sweeper::arrow_prefab);
}
