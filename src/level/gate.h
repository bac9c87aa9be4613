// A wall that opens: it slides by `slide` within `openTime` seconds from the
// fixed step after a ball of its colour drives over the switch of that
// colour (GateSwitch), and stays open. A ball that reaches it while it is in
// the way fails the level as a contact. Paths may be drawn across it.
#pragma once
#include "engine/core/component.h"
#include "level/car_color.h"
#include "solver/level_model.h"

class Gate : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  CarColor car_color = CarColor::White;
  eng::Vec2 slide{2.f, 0.f};
  float openTime = 0.5f;

  tintrail::solver::GateModel model() const;  // closed
  bool pressed() const { return pressed_; }
  // Its switch was driven over: it starts opening at the next fixed step.
  void Open();

  void awake() override;
  void update() override;
  void fixedUpdate() override;

 private:
  eng::Vec2 closed_;
  bool pressed_ = false;
  int since_ = 0;  // fixed steps since it was pressed
  int run_ = 0;
};
