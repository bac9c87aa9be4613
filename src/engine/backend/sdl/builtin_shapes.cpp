#include "engine/backend/sdl/builtin_shapes.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Signed distance (in pixels, negative inside) from pixel centre (px, py) to
// the shape's edge, for a shape filling a size x size square.
float signedDistance(BuiltinShape shape, float px, float py, float size) {
  float half = size * 0.5f;
  float x = px - half, y = py - half;
  switch (shape) {
    case BuiltinShape::Square:
      return std::max(std::fabs(x), std::fabs(y)) - half;
    case BuiltinShape::Circle:
      return std::sqrt(x * x + y * y) - half;
    case BuiltinShape::Ring: {
      // Band from 76% to 100% of the radius.
      float r = std::sqrt(x * x + y * y);
      float inner = half * 0.76f;
      return std::max(r - half, inner - r);
    }
    case BuiltinShape::Rounded: {
      float corner = size * 0.2f;
      float qx = std::fabs(x) - (half - corner), qy = std::fabs(y) - (half - corner);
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

std::vector<uint8_t> makeShapeMask(BuiltinShape shape, int size) {
  size = std::max(size, 1);
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float d = signedDistance(shape, x + 0.5f, y + 0.5f, static_cast<float>(size));
      float coverage = std::clamp(0.5f - d, 0.f, 1.f);
      px[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(std::lround(coverage * 255.f));
    }
  }
  return px;
}

}  // namespace eng
