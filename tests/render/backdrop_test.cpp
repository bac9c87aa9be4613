/*
 * Checks which draw commands eng::extendBackdrop grows from the game area to the whole window, and
 * which it must refuse. Each case copies a command, passes the copy to be changed in place, and
 * compares it with the untouched original. Growth has to keep centre and proportions, so the
 * window edge farthest from the centre decides the size.
 */
#include "engine/render/backdrop.h"

#include <gtest/gtest.h>

using eng::DrawCmd;
using eng::Viewport;

namespace {

DrawCmd rect(float x, float y, float w, float h) {
  DrawCmd d;
  d.cx = x + w / 2;
  d.cy = y + h / 2;
  d.w = w;
  d.h = h;
  return d;
}

}  // namespace

TEST(Backdrop, APictureCoveringTheGameAreaReachesEveryEdgeKeepingItsShape) {
  struct Case {
    const char* what;
    int windowW, windowH;
    Viewport view;
    DrawCmd cmd;
  } cases[] = {
      {"a tall phone", 780, 1688, {0, 150, 780, 1387}, rect(0, 150, 780, 1387)},
      {"a notch above: the view sits low", 780, 1688, {0, 163, 780, 1387}, rect(0, 163, 780, 1387)},
      {"a wide window", 900, 500, {309, 0, 281, 500}, rect(309, 0, 281, 500)},
      {"larger than the view already", 780, 1688, {0, 150, 780, 1387}, rect(-10, 140, 800, 1407)},
  };
  for (const Case& c : cases) {
    DrawCmd d = c.cmd;
    // With the view at y 163, the centre is at 856.5: the top needs a half height of 856.5, the
    // bottom only 831.5, so the height must reach 1713.
    ASSERT_TRUE(eng::extendBackdrop(d, c.view, c.windowW, c.windowH)) << c.what;
    EXPECT_TRUE(d.backdrop) << c.what;
    EXPECT_FLOAT_EQ(d.w / d.h, c.cmd.w / c.cmd.h) << c.what;
    EXPECT_FLOAT_EQ(d.cx, c.cmd.cx) << c.what;
    EXPECT_FLOAT_EQ(d.cy, c.cmd.cy) << c.what;
    EXPECT_LE(d.cx - d.w / 2, 0.f) << c.what;
    EXPECT_GE(d.cx + d.w / 2, static_cast<float>(c.windowW)) << c.what;
    EXPECT_LE(d.cy - d.h / 2, 0.f) << c.what;
    EXPECT_GE(d.cy + d.h / 2, static_cast<float>(c.windowH)) << c.what;
  }
}

TEST(Backdrop, EverythingElseStaysInTheGameArea) {
  Viewport view{0, 150, 780, 1387};
  // Fills the view exactly, as do the next three, so only the one altered property can cause the
  // refusal.
  DrawCmd turned = rect(0, 150, 780, 1387);
  turned.rotation = 90;
  DrawCmd clipped = rect(0, 150, 780, 1387);
  clipped.clipX = 0, clipped.clipY = 150, clipped.clipW = 780, clipped.clipH = 1387;
  DrawCmd filling = rect(0, 150, 780, 1387);
  filling.u1 = 0.5f;
  DrawCmd text = rect(0, 150, 780, 1387);
  text.kind = DrawCmd::Text;
  struct Case {
    const char* what;
    DrawCmd cmd;
  } cases[] = {
      {"a panel short of the top", rect(0, 152, 780, 1385)},
      {"a strip across", rect(0, 600, 780, 200)},
      {"turned", turned},
      {"in a scroll view", clipped},
      {"part of a picture", filling},
      {"a text", text},
  };
  for (const Case& c : cases) {
    DrawCmd d = c.cmd;
    EXPECT_FALSE(eng::extendBackdrop(d, view, 780, 1688)) << c.what;
    // A refusal must leave the command wholly as it was, not half grown.
    EXPECT_EQ(d, c.cmd) << c.what;
  }
}
