// The tutorial's pointing hand: kept at the ball whose turn it is, its
// fingertip on the ball, so it points at the right ball on every level
// (a new player may meet the tutorial first on a daily or an endless
// level, not on level 1).
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

class TutorialHand : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry

  // The hand's centre from the ball's centre, in canvas units.
  eng::Vec2 offset{40.f, -105.f};

  void update() override;
};
