// A connected line through a list of points, drawn as one quad per segment.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class LineRenderer : public Component {
 public:
  static void bind();  // its fields and operations in the component registry
  std::vector<Vec3> positions;
  float width = 0.1f;  // world units
  Color color;
  bool useWorldSpace = true;  // otherwise points are in the object's space
  int sortingOrder = 0;

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void setPositionCount(int n);
  // Out-of-range indices are ignored on write and read as the origin.
  void setPosition(int index, Vec3 p);
  Vec3 getPosition(int index) const;
  // The points in world space, as drawn.
  std::vector<Vec2> worldPoints() const;
};

}  // namespace eng
