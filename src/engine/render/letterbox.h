// Fitting the 9:16 game viewport into a window of any size.
#pragma once

namespace eng {

struct Viewport {
  float x = 0, y = 0, w = 1, h = 1;  // window pixels, origin top-left
};

// The largest 9:16 rectangle centred in a winW x winH window. Degenerate
// windows (0 or negative sizes) are treated as 1 x 1.
Viewport letterbox(int winW, int winH);

}  // namespace eng
