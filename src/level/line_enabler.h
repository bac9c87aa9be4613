// Lets the player take up a ball again: a touch that begins on the ball
// enables its path drawer, which starts a fresh path from that touch.
#pragma once
#include "engine/core/component.h"
#include "engine/input/input.h"

class LineEnabler : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  eng::Touch touch;
  void update() override;
};
