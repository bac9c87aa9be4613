// A second, simpler path drawer: a continuous line built from the finger's
// movement, driven along by interpolation. Nothing in the game attaches it;
// it hands turns on like the main drawer.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/input/input.h"
#include "engine/render/line_renderer.h"

class DrawLine : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  eng::Touch touch;
  eng::Ref<eng::LineRenderer> line;
  eng::Vec3 lineposition;
  bool moving = false;
  float moveSpeed = 0.1f;
  int currentpostion = 0;
  std::vector<eng::Vec3> all_positions;

  void MoveCar();
  void start() override;
  void update() override;
};
