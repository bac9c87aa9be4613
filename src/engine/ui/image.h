// A UI picture: a sprite (or a flat colour without one) stretched over the
// object's rectangle. With `filled` set, only the left fillAmount of it is
// drawn (horizontal fill from the left).
#pragma once
#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace eng {

class Image : public Component {
 public:
  static void bind();  // its fields and operations in the component registry
  SpriteRef sprite;
  Color color;
  bool filled = false;
  bool raycastTarget = true;

  float fillAmount() const { return fillAmount_; }
  // Kept within 0..1 (NaN reads as 0).
  void setFillAmount(float f) { fillAmount_ = f >= 0.f ? std::min(f, 1.f) : 0.f; }

 private:
  float fillAmount_ = 1.f;
};

}  // namespace eng
