#include "level/contact_mark.h"

#include "engine/content/type_builder.h"
#include "engine/content/objects.h"
#include "level/line_drawer_ray.h"
#include "level/piece_shape.h"
#include "level_ui/level_run.h"

void ContactMark::awake() { run_ = LevelRun::current().id(); }

void ContactMark::onContactBegin(eng::GameObject& other) {
  eng::GameObject* self = gameObject();
  const bool ball = other.tag == "car";
  if (!self || (!ball && !LineDrawerRay::failsOnContact(other.tag)) || (ball && self->serial() > other.serial())) return;
  LevelRun& run = LevelRun::current();
  if (run.id() != run_ || run.over() || run.outcome() == LevelRun::Outcome::Won) return;
  // Between two balls, halfway; on a piece, where the ball met its edge.
  eng::Vec2 here = self->position().xy();
  eng::Vec2 at = ball ? (here + other.position().xy()) * 0.5f : tintrail::colliderShape(other).closest(here);
  // Under the level, so the next level (restart in place) takes it away.
  eng::Objects::cloneAt(mark_prefab, eng::Vec3(at.x, at.y, 0), self->parent());
  run.noteContact(other.tag);
}

void ContactMark::bind() {
  eng::Registry::global().add<ContactMark>("ContactMark").field("mark_prefab", &ContactMark::mark_prefab);
}
