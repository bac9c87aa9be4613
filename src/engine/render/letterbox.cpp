#include "engine/render/letterbox.h"

namespace eng {

Viewport letterbox(int winW, int winH) {
  float w = winW < 1 ? 1.f : static_cast<float>(winW);
  float h = winH < 1 ? 1.f : static_cast<float>(winH);
  Viewport v;
  if (w * 16.f > h * 9.f) {  // wider than 9:16: bars left and right
    v.h = h;
    v.w = h * 9.f / 16.f;
  } else {  // taller: bars top and bottom
    v.w = w;
    v.h = w * 16.f / 9.f;
  }
  v.x = (w - v.w) * 0.5f;
  v.y = (h - v.h) * 0.5f;
  return v;
}

}  // namespace eng
