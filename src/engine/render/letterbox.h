// The 9:16 game area inside a window of any size: as large as fits inside
// the safe area (engine/render/safe_area.h), centred in it, whole pixels.
// Never empty, so nothing downstream divides by zero. What lies around it
// is the scene's background (see engine/render/backdrop.h), not bars.
#pragma once
#include "engine/render/safe_area.h"

namespace eng {

struct Viewport {
  int x = 0, y = 0, w = 1, h = 1;  // window pixels, origin top-left
};

// Inside the current safe area.
Viewport letterbox(int windowW, int windowH);
Viewport letterbox(int windowW, int windowH, SafeInsets insets);

}  // namespace eng
