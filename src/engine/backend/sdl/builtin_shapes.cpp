#include "engine/backend/sdl/builtin_shapes.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Signed distance (in pixels, negative inside) from pixel centre (px, py) to
// the edge of a shape filling a w x h box.
float signedDistance(BuiltinShape shape, float px, float py, float w, float h) {
  float hw = w * 0.5f, hh = h * 0.5f, half = std::min(hw, hh);
  float x = px - hw, y = py - hh;
  switch (shape) {
    case BuiltinShape::Square:
      return std::max(std::fabs(x) - hw, std::fabs(y) - hh);
    case BuiltinShape::Circle:
      return std::sqrt(x * x + y * y) - half;
    case BuiltinShape::Ring: {
      // Band from 76% to 100% of the radius.
      float r = std::sqrt(x * x + y * y);
      float inner = half * 0.76f;
      return std::max(r - half, inner - r);
    }
    case BuiltinShape::Rounded: {
      float corner = 2.f * half * 0.2f;
      float qx = std::fabs(x) - (hw - corner), qy = std::fabs(y) - (hh - corner);
      float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - corner;
    }
  }
  return 0.f;
}

}  // namespace

bool parseBuiltinShape(const std::string& image, BuiltinShape* shape) {
  if (image == "builtin:square") *shape = BuiltinShape::Square;
  else if (image == "builtin:circle") *shape = BuiltinShape::Circle;
  else if (image == "builtin:ring") *shape = BuiltinShape::Ring;
  else if (image == "builtin:rounded") *shape = BuiltinShape::Rounded;
  else return false;
  return true;
}

std::vector<uint8_t> makeShapeMask(BuiltinShape shape, int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float d = signedDistance(shape, x + 0.5f, y + 0.5f, static_cast<float>(w), static_cast<float>(h));
      float coverage = std::clamp(0.5f - d, 0.f, 1.f);
      px[(static_cast<size_t>(y) * w + x) * 4 + 3] = static_cast<uint8_t>(std::lround(coverage * 255.f));
    }
  }
  return px;
}

}  // namespace eng
