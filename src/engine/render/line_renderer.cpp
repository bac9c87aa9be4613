#include "engine/render/line_renderer.h"

#include "engine/content/type_builder.h"
#include "engine/core/object.h"

namespace eng {

void LineRenderer::setPositionCount(int n) { positions.resize(n < 0 ? 0 : static_cast<size_t>(n)); }

void LineRenderer::setPosition(int i, Vec3 p) {
  if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::getPosition(int i) const {
  return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vec3{};
}

std::vector<Vec2> LineRenderer::worldPoints() const {
  std::vector<Vec2> out;
  out.reserve(positions.size());
  const GameObject* o = gameObject();
  for (const Vec3& p : positions) out.push_back(useWorldSpace || !o ? p.xy() : o->transformPoint(p.xy()));
  return out;
}

void LineRenderer::bind() {
  Registry::global()
      .add<LineRenderer>("LineRenderer")
      .field("positions", &LineRenderer::positions)
      .field("width", &LineRenderer::width)
      .field("color", &LineRenderer::color)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("sortingOrder", &LineRenderer::sortingOrder);
}

}  // namespace eng
