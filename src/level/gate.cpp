#include "level/gate.h"

#include "engine/content/type_builder.h"
#include "engine/time/time.h"
#include "level/piece_shape.h"
#include "level_ui/level_run.h"

namespace solver = tintrail::solver;

void Gate::awake() {
  run_ = LevelRun::current().id();
  closed_ = gameObject()->position().xy();
  gameObject()->setSmoothMotion(true);  // moves in fixed steps
}

solver::GateModel Gate::model() const {
  solver::GateModel m;
  m.name = gameObject()->name;
  auto c = solver::colorFromName(colorName(car_color));
  m.color = c.value_or(solver::CarColor::White);
  m.shape = tintrail::colliderShape(*gameObject());
  m.shape.center = closed_;
  m.slide = slide;
  m.openTime = openTime;
  return m;
}

void Gate::Open() { pressed_ = true; }

void Gate::update() {
  if (pressed_ && solver::gateOpening(since_, openTime, eng::Time::fixedDeltaTime()) < 1.f)
    eng::Time::wakeIn(eng::Time::untilFixedStep());
}

void Gate::fixedUpdate() {
  if (!pressed_) return;
  const LevelRun& run = LevelRun::current();
  if (run.id() != run_ || run.outcome() == LevelRun::Outcome::Failed) return;
  ++since_;
  float f = solver::gateOpening(since_, openTime, eng::Time::fixedDeltaTime());
  eng::Vec2 p = closed_ + slide * f;
  eng::GameObject* self = gameObject();
  self->setPosition(eng::Vec3(p.x, p.y, self->position().z));
}

void Gate::bind() {
  eng::Registry::global()
      .add<Gate>("Gate")
      .field("car_color", &Gate::car_color)
      .field("slide", &Gate::slide)
      .field("openTime", &Gate::openTime)
      .op("Open", &Gate::Open);
}
