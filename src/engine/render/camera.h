// Orthographic 2D camera. orthographicSize is half the viewport height in
// world units; the camera looks down -z from its object's position.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Camera : public Component {
 public:
  static void bind();  // its fields and operations in the component registry
  float orthographicSize = 5.f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};

  // First active, enabled camera tagged "MainCamera", else the first active
  // camera of the current world; nullptr when there is none.
  static Camera* main();

  // Screen pixels (viewport, origin bottom-left, y up) <-> world units. The
  // z of the result is the camera's z plus the given z (and back).
  Vec3 screenToWorld(Vec3 screenPx) const;
  Vec3 worldToScreen(Vec3 world) const;
  // Screen pixels per world unit.
  float pixelsPerUnit() const;

  int scaledPixelWidth() const;
  int scaledPixelHeight() const;
};

}  // namespace eng
