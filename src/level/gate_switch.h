// A switch on the ground: the first ball of its colour that drives over it
// (its trigger) opens every gate of that colour. Other balls pass over it.
#pragma once
#include "engine/core/component.h"
#include "level/car_color.h"

class GateSwitch : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  CarColor car_color = CarColor::White;
  bool pressed = false;

  void awake() override;
  void onTriggerEnter(eng::GameObject& other) override;

 private:
  int run_ = 0;
};
