#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

Viewport letterbox(int windowW, int windowH) {
  // A minimised window can report 0 x 0; treat it as one pixel.
  long long w = std::max(windowW, 1), h = std::max(windowH, 1);
  Viewport v;
  if (w * 16 > h * 9) {  // too wide: bars left and right
    v.h = static_cast<int>(h);
    v.w = static_cast<int>(std::max(1LL, std::llround(static_cast<double>(h) * 9.0 / 16.0)));
  } else {  // too tall (or exact): bars top and bottom
    v.w = static_cast<int>(w);
    v.h = static_cast<int>(std::max(1LL, std::llround(static_cast<double>(w) * 16.0 / 9.0)));
    v.h = std::min(v.h, static_cast<int>(h));
  }
  v.x = static_cast<int>((w - v.w) / 2);
  v.y = static_cast<int>((h - v.h) / 2);
  return v;
}

}  // namespace eng
