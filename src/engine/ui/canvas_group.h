// Opacity of a whole UI subtree: every alpha below is multiplied by it.
// A subtree that is fully transparent, or whose group does not block
// raycasts, takes no touches.
#pragma once
#include <algorithm>

#include "engine/core/component.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool blocksRaycasts = true;

  void setAlpha(float a) { alpha = std::clamp(a, 0.f, 1.f); }
};

}  // namespace eng
