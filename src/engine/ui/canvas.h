// Root of a UI tree drawn over the world. Canvas units: the canvas is 1080
// units wide (the reference 1080 x 1920 screen) and scaled to the viewport
// width, so a 9:16 viewport shows exactly 1080 x 1920 units.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Canvas : public Component {
 public:
  static void bind();  // its fields and operations in the component registry
  static constexpr float kReferenceWidth = 1080.f;
  static constexpr float kReferenceHeight = 1920.f;

  int sortingOrder = 0;  // higher draws later (on top)

  // Screen pixels per canvas unit.
  static float scaleFactor();
  // Size of the whole viewport in canvas units.
  static Vec2 canvasSize();
};

}  // namespace eng
