#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

using eng::letterbox;

TEST(Letterbox, KeepsNineBySixteenCentredForAnyWindow) {
  struct Case {
    int w, h, x, y, vw, vh;
  } cases[] = {
      {540, 960, 0, 0, 540, 960},      // exact
      {1080, 1920, 0, 0, 1080, 1920},  // exact, larger
      {900, 500, 309, 0, 281, 500},    // landscape: bars left and right
      {540, 1200, 0, 120, 540, 960},   // taller: bars top and bottom
      {541, 960, 0, 0, 540, 960},      // one pixel too wide: a bar of one pixel, left
      {1, 1, 0, 0, 1, 1},
      {0, 0, 0, 0, 1, 1},              // minimised
      {-5, 100, 0, 49, 1, 2},          // nonsense in, something sane out
      {10000, 1, 4999, 0, 1, 1},
      {1, 10000, 0, 4999, 1, 2},
  };
  for (const Case& c : cases) {
    eng::Viewport v = letterbox(c.w, c.h);
    EXPECT_EQ(v.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.w, c.vw) << c.w << "x" << c.h;
    EXPECT_EQ(v.h, c.vh) << c.w << "x" << c.h;
  }
}
