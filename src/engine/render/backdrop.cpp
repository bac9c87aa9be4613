#include "engine/render/backdrop.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool extendBackdrop(DrawCmd& cmd, const Viewport& view, int windowW, int windowH) {
  if (cmd.kind != DrawCmd::Quad || cmd.rotation != 0.f || cmd.clipW > 0 || cmd.w <= 0 || cmd.h <= 0) return false;
  if (cmd.u0 != 0.f || cmd.v0 != 0.f || cmd.u1 != 1.f || cmd.v1 != 1.f) return false;  // part of a picture
  // Half a pixel of slack: layouts land on fractions.
  constexpr float kSlack = 0.5f;
  float halfW = cmd.w * 0.5f, halfH = cmd.h * 0.5f;
  if (cmd.cx - halfW > view.x + kSlack || cmd.cx + halfW < view.x + view.w - kSlack ||
      cmd.cy - halfH > view.y + kSlack || cmd.cy + halfH < view.y + view.h - kSlack)
    return false;
  float reachX = std::max(cmd.cx, static_cast<float>(windowW) - cmd.cx);
  float reachY = std::max(cmd.cy, static_cast<float>(windowH) - cmd.cy);
  float k = std::max({1.f, reachX / halfW, reachY / halfH});
  cmd.w *= k;
  cmd.h *= k;
  cmd.backdrop = true;
  return true;
}

}  // namespace eng
