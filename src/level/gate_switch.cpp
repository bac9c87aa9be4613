#include "level/gate_switch.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "level/gate.h"
#include "level/line_drawer_ray.h"
#include "level_ui/level_run.h"

void GateSwitch::awake() { run_ = LevelRun::current().id(); }

void GateSwitch::onTriggerEnter(eng::GameObject& other) {
  if (pressed || other.tag != "car") return;
  const LevelRun& run = LevelRun::current();
  if (run.id() != run_ || !run.playing()) return;
  auto* ball = other.getComponent<LineDrawerRay>();
  if (!ball || !ball->moving || colorName(ball->car_color) != colorName(car_color)) return;
  pressed = true;
  if (eng::World* world = eng::World::current())
    for (Gate* g : world->componentsOf<Gate>())
      if (g->car_color == car_color) g->Open();
}

void GateSwitch::bind() {
  eng::Registry::global()
      .add<GateSwitch>("GateSwitch")
      .field("car_color", &GateSwitch::car_color)
      .field("pressed", &GateSwitch::pressed);
}
