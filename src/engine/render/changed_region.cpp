#include "engine/render/changed_region.h"

#include <algorithm>
#include <cmath>

namespace eng {

void commandBounds(const DrawCmd& c, float* x0, float* y0, float* x1, float* y1) {
  float hw = std::fabs(c.w) * 0.5f, hh = std::fabs(c.h) * 0.5f;
  if (c.kind == DrawCmd::Quad && c.rotation != 0.f) hw = hh = std::hypot(hw, hh);  // any turn
  constexpr float kMargin = 2.f;  // edge smoothing and rounding to whole pixels
  *x0 = c.cx - hw - kMargin;
  *y0 = c.cy - hh - kMargin;
  *x1 = c.cx + hw + kMargin;
  *y1 = c.cy + hh + kMargin;
  if (c.clipW > 0) {
    *x0 = std::max(*x0, c.clipX);
    *y0 = std::max(*y0, c.clipY);
    *x1 = std::min(*x1, c.clipX + c.clipW);
    *y1 = std::min(*y1, c.clipY + c.clipH);
  }
}

ChangedRegion changedRegion(const RenderList& before, const RenderList& after) {
  ChangedRegion r;
  if (before.width != after.width || before.height != after.height || before.viewX != after.viewX ||
      before.viewY != after.viewY || before.viewW != after.viewW || before.viewH != after.viewH ||
      before.clear != after.clear) {
    r.whole = true;
    return r;
  }
  const auto& a = before.cmds;
  const auto& b = after.cmds;
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  if (head + tail == a.size() && head + tail == b.size()) {
    r.none = true;
    return r;
  }
  r.x0 = r.y0 = 1e30f;
  r.x1 = r.y1 = -1e30f;
  auto add = [&](const DrawCmd& c) {
    float x0, y0, x1, y1;
    commandBounds(c, &x0, &y0, &x1, &y1);
    if (!(x1 > x0 && y1 > y0)) return;  // clipped away (or not finite)
    r.x0 = std::min(r.x0, x0);
    r.y0 = std::min(r.y0, y0);
    r.x1 = std::max(r.x1, x1);
    r.y1 = std::max(r.y1, y1);
  };
  for (size_t i = head; i < a.size() - tail; ++i) add(a[i]);
  for (size_t i = head; i < b.size() - tail; ++i) add(b[i]);
  if (!(r.x1 > r.x0 && r.y1 > r.y0)) r.none = true;  // only invisible commands changed
  return r;
}

}  // namespace eng
