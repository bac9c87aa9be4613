// Text through SDL_ttf: drawn inside its rectangle, aligned, coloured.
#include "engine/app/log.h"
#include "render_test_util.h"

using namespace eng;
using rt::Frame;

namespace {

struct Ink {
  int count = 0, minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1, maxG = 0, maxRB = 0;
};

// Non-background pixels inside [x0,x1) x [y0,y1).
Ink inkIn(const Frame& f, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (f.isBackground(x, y)) continue;
      rt::Rgba p = f.at(x, y);
      ++ink.count;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
      ink.maxG = std::max(ink.maxG, p.g);
      ink.maxRB = std::max({ink.maxRB, p.r, p.b});
    }
  return ink;
}

DrawCmd text(const std::string& s, float cx, float cy, float w, float h, int alignH, Color c) {
  DrawCmd d;
  d.kind = DrawCmd::Text;
  d.text = s;
  d.cx = cx;
  d.cy = cy;
  d.w = w;
  d.h = h;
  d.alignH = alignH;
  d.fontPx = 24;
  d.color = c;
  return d;
}

class TextDraw : public ::testing::Test {
 protected:
  Frame drawn() {
    r_.draw(list_);
    return Frame(r_);
  }
  rt::ScratchDir dir_;
  SdlRenderer r_{dir_.path()};
  RenderList list_ = rt::listOfSize(360, 640);
};

TEST_F(TextDraw, TextInksItsRectangleInItsColourOnly) {
  list_.cmds.push_back(text("Tintrail 123", 180, 100, 300, 60, 1, {0, 1, 0, 1}));
  Frame f = drawn();
  Ink inside = inkIn(f, 30, 70, 330, 130);
  EXPECT_GT(inside.count, 100);
  EXPECT_GT(inside.maxG, 240);
  EXPECT_EQ(inside.maxRB, 0);
  EXPECT_EQ(inkIn(f, 0, 0, 360, 640).count, inside.count);  // nothing outside the rectangle
  // Centred: as much room left as right, within a few pixels.
  EXPECT_NEAR(inside.minX - 30, 330 - 1 - inside.maxX, 4);
}

TEST_F(TextDraw, AlignmentPlacesTheTextInTheRectangle) {
  list_.cmds.push_back(text("left", 180, 100, 300, 60, 0, {1, 1, 1, 1}));
  list_.cmds.push_back(text("right", 180, 200, 300, 60, 2, {1, 1, 1, 1}));
  DrawCmd top = text("top", 180, 400, 300, 200, 1, {1, 1, 1, 1});
  top.alignV = 0;
  DrawCmd bottom = top;
  bottom.text = "bottom";
  bottom.cy = 400;
  bottom.alignV = 2;
  list_.cmds.push_back(top);
  list_.cmds.push_back(bottom);
  Frame f = drawn();
  Ink left = inkIn(f, 0, 70, 360, 130), right = inkIn(f, 0, 170, 360, 230);
  EXPECT_LE(left.minX, 34);
  EXPECT_LT(left.maxX, 180);
  EXPECT_GE(right.maxX, 325);
  EXPECT_GT(right.minX, 180);
  Ink upper = inkIn(f, 0, 300, 360, 400), lower = inkIn(f, 0, 400, 360, 500);
  EXPECT_LE(upper.minY, 310);
  EXPECT_GE(lower.maxY, 485);
}

TEST_F(TextDraw, AlphaFadesTextAndUtf8AndBoldDraw) {
  list_.cmds.push_back(text("faded", 180, 100, 300, 60, 1, {0, 1, 0, 0.5f}));
  DrawCmd bold = text("Grüße ✓", 180, 200, 300, 60, 1, {0, 1, 0, 1});
  bold.font = "bold";
  DrawCmd regular = bold;
  regular.font = "";
  regular.cy = 300;
  list_.cmds.push_back(bold);
  list_.cmds.push_back(regular);
  Frame f = drawn();
  Ink faded = inkIn(f, 0, 70, 360, 130);
  EXPECT_GT(faded.count, 50);
  EXPECT_NEAR(faded.maxG, 128, 6);
  Ink b = inkIn(f, 0, 170, 360, 230), r = inkIn(f, 0, 270, 360, 330);
  EXPECT_GT(r.count, 100);
  EXPECT_GT(b.count, r.count);  // bold strokes are thicker
}

TEST_F(TextDraw, EmptyTextDrawsNothingAndAnUnknownFontFallsBack) {
  size_t before = Log::size();
  list_.cmds.push_back(text("", 180, 100, 300, 60, 1, {1, 1, 1, 1}));
  DrawCmd odd = text("still here", 180, 200, 300, 60, 1, {1, 1, 1, 1});
  odd.font = "fonts/none.ttf";
  list_.cmds.push_back(odd);
  Frame f = drawn();
  EXPECT_EQ(inkIn(f, 0, 0, 360, 160).count, 0);
  EXPECT_GT(inkIn(f, 0, 170, 360, 230).count, 100);
  std::vector<std::string> lines = Log::since(before);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("fonts/none.ttf"), std::string::npos);
}

TEST_F(TextDraw, ChangingTextEveryFrameKeepsDrawingTheLatestString) {
  // A counter redrawn with a new value each frame: the cache must not serve
  // an old string, nor fall over as strings pile up.
  for (int i = 0; i < 600; ++i) {
    list_.cmds = {text(std::to_string(i), 180, 100, 300, 60, 1, {1, 1, 1, 1})};
    r_.draw(list_);
  }
  list_.cmds = {text("1", 180, 100, 300, 60, 1, {1, 1, 1, 1})};
  Ink one = inkIn(drawn(), 0, 70, 360, 130);
  list_.cmds = {text("888", 180, 100, 300, 60, 1, {1, 1, 1, 1})};
  Ink eights = inkIn(drawn(), 0, 70, 360, 130);
  EXPECT_GT(eights.count, 2 * one.count);
}

}  // namespace
