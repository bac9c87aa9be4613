#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

Viewport letterbox(int windowW, int windowH) { return letterbox(windowW, windowH, SafeArea::insets()); }

Viewport letterbox(int windowW, int windowH, SafeInsets in) {
  // A minimised window can report 0 x 0; treat it as one pixel. Insets that
  // leave nothing leave one pixel too.
  long long fullW = std::max(windowW, 1), fullH = std::max(windowH, 1);
  long long left = std::clamp<long long>(in.left, 0, fullW - 1), top = std::clamp<long long>(in.top, 0, fullH - 1);
  long long w = std::max(1LL, fullW - left - std::max(in.right, 0));
  long long h = std::max(1LL, fullH - top - std::max(in.bottom, 0));
  w = std::min(w, fullW - left);
  h = std::min(h, fullH - top);
  Viewport v;
  if (w * 16 > h * 9) {  // too wide: room left and right
    v.h = static_cast<int>(h);
    v.w = static_cast<int>(std::max(1LL, std::llround(static_cast<double>(h) * 9.0 / 16.0)));
  } else {  // too tall (or exact): room above and below
    v.w = static_cast<int>(w);
    v.h = static_cast<int>(std::max(1LL, std::llround(static_cast<double>(w) * 16.0 / 9.0)));
    v.h = std::min(v.h, static_cast<int>(h));
  }
  v.x = static_cast<int>(left + (w - v.w) / 2);
  v.y = static_cast<int>(top + (h - v.h) / 2);
  return v;
}

}  // namespace eng
