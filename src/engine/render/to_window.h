// Screen pixels (the viewport's, y up) to window pixels (y down): how the
// parts of a frame (the world, the UI) place what they draw in its list.
#pragma once
#include "engine/core/math.h"
#include "engine/render/letterbox.h"

namespace eng {

struct ToWindow {
  Viewport vp;
  int windowW = 1, windowH = 1;
  float kx = 1.f, ky = 1.f, screenH = 1.f;
  Vec2 point(Vec2 s) const { return {vp.x + s.x * kx, vp.y + (screenH - s.y) * ky}; }
};

}  // namespace eng
