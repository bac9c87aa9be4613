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

TEST(Letterbox, FitsInsideTheSafeAreaCentredThere) {
  struct Case {
    int w, h;
    eng::SafeInsets in;
    int x, y, vw, vh;
  } cases[] = {
      {780, 1688, {0, 0, 0, 0}, 0, 150, 780, 1387},          // a tall phone, no notch: room above and below
      {780, 1688, {94, 0, 68, 0}, 0, 163, 780, 1387},        // notch and home bar: centred between them
      {780, 1688, {400, 0, 400, 0}, 140, 400, 500, 888},     // insets that squeeze it: narrower
      {1688, 780, {0, 94, 42, 94}, 636, 0, 415, 738},        // landscape, notch at the side
      {100, 100, {200, 0, 0, 0}, 49, 99, 1, 1},              // insets past the window: one pixel
  };
  for (const Case& c : cases) {
    eng::Viewport v = letterbox(c.w, c.h, c.in);
    EXPECT_EQ(v.x, c.x) << c.w << "x" << c.h << " top " << c.in.top;
    EXPECT_EQ(v.y, c.y) << c.w << "x" << c.h << " top " << c.in.top;
    EXPECT_EQ(v.w, c.vw) << c.w << "x" << c.h << " top " << c.in.top;
    EXPECT_EQ(v.h, c.vh) << c.w << "x" << c.h << " top " << c.in.top;
  }
}
