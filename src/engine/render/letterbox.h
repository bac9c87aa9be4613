// The 9:16 game area inside a window of any size: as large as fits,
// centred, whole pixels. Never empty, so nothing downstream divides by zero.
#pragma once

namespace eng {

struct Viewport {
  int x = 0, y = 0, w = 1, h = 1;  // window pixels, origin top-left
};

Viewport letterbox(int windowW, int windowH);

}  // namespace eng
