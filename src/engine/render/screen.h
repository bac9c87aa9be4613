// Size of the game viewport (the letterboxed 9:16 area) in pixels. The
// backend or the driver sets it; touches and the camera use the same pixels.
#pragma once

namespace eng {

class Screen {
 public:
  static int width();
  static int height();
  // Sizes below 1 are taken as 1, so nothing downstream divides by zero.
  static void setSize(int w, int h);
  static void reset();  // back to 540 x 960 (tests)
};

}  // namespace eng
