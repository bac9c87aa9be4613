// What a window draws again between two frames: only the commands between
// the unchanged head and tail of the list, with their rotation and clips.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/changed_region.h"

using namespace eng;

namespace {

DrawCmd quad(float cx, float cy, float w, float h) {
  DrawCmd d;
  d.cx = cx;
  d.cy = cy;
  d.w = w;
  d.h = h;
  return d;
}

RenderList listOf(std::vector<DrawCmd> cmds) {
  RenderList l;
  l.cmds = std::move(cmds);
  return l;
}

}  // namespace

TEST(ChangedRegion, CoversWhatDiffersInEitherFrameAndNothingElse) {
  DrawCmd back = quad(270, 480, 540, 960), ball = quad(100, 100, 20, 20), label = quad(270, 50, 200, 40);
  RenderList a = listOf({back, ball, label});
  EXPECT_TRUE(changedRegion(a, a).none);

  // The ball moves: its old and its new place.
  DrawCmd moved = ball;
  moved.cx = 140;
  ChangedRegion r = changedRegion(a, listOf({back, moved, label}));
  ASSERT_FALSE(r.whole || r.none);
  EXPECT_LE(r.x0, 90.f);
  EXPECT_GE(r.x1, 150.f);
  EXPECT_LE(r.y0, 90.f);
  EXPECT_GE(r.y1, 110.f);
  EXPECT_LT(r.x1, 160.f) << "the background and the label did not change";

  // A command added (a particle) or one taken away; an order swap of two.
  r = changedRegion(a, listOf({back, ball, quad(300, 300, 10, 10), label}));
  EXPECT_LE(r.x0, 295.f);
  EXPECT_GE(r.x1, 305.f);
  r = changedRegion(listOf({back, ball, label}), listOf({back, label, ball}));
  EXPECT_LE(r.x0, 90.f);
  EXPECT_GE(r.x1, 370.f) << "both, as either may now cover the other";

  // A turned quad may reach its diagonal; a clip bounds what it can touch.
  DrawCmd turned = ball;
  turned.rotation = 45;
  r = changedRegion(a, listOf({back, turned, label}));
  EXPECT_LE(r.x0, 100.f - 14.f);
  DrawCmd clipped = moved;
  clipped.clipX = 0;
  clipped.clipY = 0;
  clipped.clipW = 135;
  clipped.clipH = 960;
  r = changedRegion(listOf({back, label}), listOf({back, clipped, label}));
  EXPECT_LE(r.x1, 135.f);

  // A new size or clear colour changes every pixel.
  RenderList bigger = a;
  bigger.width = 600;
  EXPECT_TRUE(changedRegion(a, bigger).whole);
  RenderList other = a;
  other.clear.r = 0.5f;
  EXPECT_TRUE(changedRegion(a, other).whole);
}

// Two balls moving at either end of the screen: the parts cover both
// moves and leave out the unchanged middle; every part lies in the window.
TEST(ChangedRegion, PartsLeaveOutTheUnchangedSpaceBetweenChanges) {
  DrawCmd back = quad(270, 480, 540, 960), top = quad(100, 100, 20, 20), bottom = quad(400, 850, 20, 20);
  DrawCmd middle = quad(270, 480, 40, 40);
  RenderList a = listOf({back, top, middle, bottom});
  a.width = 540;
  a.height = 960;
  RenderList b = a;
  b.cmds[1].cx += 8;
  b.cmds[3].cy -= 8;
  ChangedRegion r = changedRegion(a, b);
  ASSERT_FALSE(r.whole || r.none);
  auto covered = [&](float x, float y) {
    for (const ChangedRect& p : r.parts)
      if (x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1) return true;
    return false;
  };
  for (float x : {89.f, 100.f, 118.f})
    for (float y : {89.f, 100.f, 111.f}) EXPECT_TRUE(covered(x, y)) << x << "," << y;
  for (float y : {831.f, 842.f, 861.f}) EXPECT_TRUE(covered(400, y)) << y;
  EXPECT_FALSE(covered(270, 480)) << "the middle did not change";
  for (const ChangedRect& p : r.parts) {
    EXPECT_GE(p.x0, 0.f);
    EXPECT_GE(p.y0, 0.f);
    EXPECT_LE(p.x1, 540.f);
    EXPECT_LE(p.y1, 960.f);
  }

  // A command more (a particle): it and what changed next to it in the
  // list; the middle, in the unchanged tail, still not.
  RenderList c = a;
  c.cmds.insert(c.cmds.begin() + 2, quad(300, 300, 10, 10));
  c.cmds[1].cx += 8;
  r = changedRegion(a, c);
  EXPECT_TRUE(covered(300, 300));
  EXPECT_TRUE(covered(118, 100));
  EXPECT_FALSE(covered(270, 480));
}

// A panel opens over a picture that changed only in a corner (the button
// that opened it comes up): the picture under is drawn again only there,
// the panel's commands whole. When what is under changed all over, or
// the new commands are not at the end, the change is drawn as one.
TEST(ChangedRegion, APanelLaidOverDrawsOnlyWhatChangedUnderIt) {
  DrawCmd back = quad(270, 480, 540, 960), pressed = quad(270, 700, 200, 60), ball = quad(100, 100, 20, 20);
  DrawCmd backdrop = quad(270, 480, 540, 960), panel = quad(270, 480, 400, 600);
  backdrop.color.a = 0.7f;
  RenderList shown = listOf({back, ball, pressed});
  shown.width = 540;
  shown.height = 960;
  DrawCmd up = pressed;
  up.color.g = 0.5f;
  RenderList opened = shown;
  opened.cmds = {back, ball, up, backdrop, panel};

  ChangedRegion r = changedRegion(shown, opened);
  ASSERT_FALSE(r.whole || r.none);
  EXPECT_EQ(r.over, 3u);
  ASSERT_FALSE(r.parts.empty());
  for (const ChangedRect& p : r.parts) {
    EXPECT_GE(p.y0, 600.f) << "only round the button";
    EXPECT_LE(p.y1, 800.f);
  }
  opened.cmds[2] = pressed;  // nothing changed under: only the panel is drawn
  r = changedRegion(shown, opened);
  EXPECT_EQ(r.over, 3u);
  EXPECT_FALSE(r.none);
  EXPECT_TRUE(r.parts.empty());

  RenderList moved = opened;
  moved.cmds[0].cx += 1;  // the background moved: everything under changed
  EXPECT_EQ(changedRegion(shown, moved).over, ChangedRegion::kNone);
  RenderList between = opened;
  between.cmds = {back, backdrop, panel, ball, pressed};  // not laid over the end
  EXPECT_EQ(changedRegion(shown, between).over, ChangedRegion::kNone);
  RenderList small = shown;
  small.cmds.push_back(quad(300, 300, 10, 10));  // a particle more: only it shows anew
  r = changedRegion(shown, small);
  EXPECT_LT(r.x1 - r.x0, 30.f);
  EXPECT_LT(r.y1 - r.y0, 30.f);
}
