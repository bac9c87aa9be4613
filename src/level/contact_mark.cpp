#include "level/contact_mark.h"

#include "engine/core/objects.h"
#include "engine/core/registry.h"
#include "level_ui/level_run.h"

void ContactMark::awake() { run_ = LevelRun::current().id(); }

void ContactMark::onContactBegin(eng::GameObject& other) {
  eng::GameObject* self = gameObject();
  if (other.tag != "car" || !self || self->serial() > other.serial()) return;
  const LevelRun& run = LevelRun::current();
  if (run.id() != run_ || run.over() || run.outcome() == LevelRun::Outcome::Won) return;
  eng::Vec2 at = (self->position().xy() + other.position().xy()) * 0.5f;
  // Under the level, so the next level (restart in place) takes it away.
  eng::Objects::cloneAt(mark_prefab, eng::Vec3(at.x, at.y, 0), self->parent());
}

void ContactMark::bind() {
  eng::Registry::global().add<ContactMark>("ContactMark").field("mark_prefab", &ContactMark::mark_prefab);
}
