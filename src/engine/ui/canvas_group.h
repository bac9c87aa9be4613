// Opacity of a whole UI subtree: every alpha below is multiplied by it.
// A subtree that is fully transparent, or whose group does not block
// raycasts, takes no touches.
#pragma once
#include <algorithm>

#include "engine/core/component.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  static void bind();  // its fields and operations in the component registry
  float alpha = 1.f;
  bool blocksRaycasts = true;

  void setAlpha(float a) { alpha = std::clamp(a, 0.f, 1.f); }
};

}  // namespace eng
