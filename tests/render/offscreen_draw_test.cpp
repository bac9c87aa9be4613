// Offscreen frames read back pixel by pixel: what the window would show.
#include <SDL.h>

#include <cmath>

#include "engine/app/log.h"
#include "engine/backend/sdl/image_calls.h"
#include "render_test_util.h"

using namespace eng;
using rt::Frame;
using rt::near;
using rt::quad;

namespace {

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

class OffscreenDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    list_ = rt::listOfSize(225, 400);  // exactly 9:16: no bars
  }
  Frame drawn() {
    r_.draw(list_);
    return Frame(r_);
  }
  // A 4 x 2 PNG: left half red, right half blue.
  void writeHalvesPng(const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_Rect left{0, 0, 2, 2}, right{2, 0, 2, 2};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    ASSERT_EQ(eng::imageCalls(nullptr)->savePng(s, (dir_.path() + "/" + name).c_str()), 0);
    SDL_FreeSurface(s);
  }

  rt::ScratchDir dir_;
  SdlRenderer r_{dir_.path()};
  RenderList list_;
};

TEST_F(OffscreenDraw, FlatQuadIsOpaqueAndAlphaBlendsOverWhatIsBelow) {
  list_.cmds.push_back(quad(60, 60, 40, 40, kRed));
  list_.cmds.push_back(quad(140, 60, 40, 40, kRed));
  list_.cmds.push_back(quad(140, 60, 40, 40, {0, 0, 1, 0.5f}));  // half blue over red
  list_.cmds.push_back(quad(60, 160, 40, 40, {0, 1, 0, 0.25f}));  // quarter green over the background
  Frame f = drawn();
  EXPECT_TRUE(near(f.at(60, 60), {255, 0, 0, 255}));
  EXPECT_TRUE(near(f.at(41, 41), {255, 0, 0, 255}));  // just inside the corner
  EXPECT_TRUE(f.isBackground(38, 60));                // just outside the left edge
  EXPECT_TRUE(near(f.at(140, 60), {128, 0, 127, 255}));
  EXPECT_TRUE(near(f.at(60, 160), {0, 64, 0, 255}));
}

TEST_F(OffscreenDraw, RotationTurnsCounterClockwiseAboutTheCentre) {
  DrawCmd bar = quad(100, 180, 120, 10, kGreen);
  bar.rotation = 30;
  list_.cmds.push_back(bar);
  Frame f = drawn();
  float c = std::cos(3.14159265f / 6), s = std::sin(3.14159265f / 6);
  // The bar's right end goes up (y down on screen), its left end down.
  EXPECT_TRUE(near(f.at(static_cast<int>(100 + 50 * c), static_cast<int>(180 - 50 * s)), {0, 255, 0, 255}));
  EXPECT_TRUE(near(f.at(static_cast<int>(100 - 50 * c), static_cast<int>(180 + 50 * s)), {0, 255, 0, 255}));
  EXPECT_TRUE(f.isBackground(static_cast<int>(100 + 50 * c), static_cast<int>(180 + 50 * s)));
  EXPECT_TRUE(f.isBackground(150, 180));  // where the unrotated end would be
  EXPECT_TRUE(near(f.at(100, 180), {0, 255, 0, 255}));
}

TEST_F(OffscreenDraw, FillOfOneHalfCoversTheLeftHalfOnly) {
  DrawCmd half = quad(100, 100, 160, 40, kBlue);
  half.u1 = 0.5f;
  list_.cmds.push_back(half);
  Frame f = drawn();
  EXPECT_TRUE(near(f.at(25, 100), {0, 0, 255, 255}));
  EXPECT_TRUE(near(f.at(97, 100), {0, 0, 255, 255}));
  EXPECT_TRUE(f.isBackground(103, 100));
  EXPECT_TRUE(f.isBackground(175, 100));
}

TEST_F(OffscreenDraw, ImageSubRectShowsTheMatchingPartOfThePicture) {
  writeHalvesPng("halves.png");
  DrawCmd whole = quad(100, 60, 160, 40, {1, 1, 1, 1}, "halves.png");
  DrawCmd rightHalf = whole;
  rightHalf.cy = 160;
  rightHalf.u0 = 0.5f;  // only the blue half, on the right half of the rectangle
  list_.cmds = {whole, rightHalf};
  Frame f = drawn();
  EXPECT_TRUE(near(f.at(40, 60), {255, 0, 0, 255}, 8));
  EXPECT_TRUE(near(f.at(160, 60), {0, 0, 255, 255}, 8));
  EXPECT_TRUE(f.isBackground(40, 160));
  EXPECT_TRUE(near(f.at(160, 160), {0, 0, 255, 255}, 8));

  int w = 0, h = 0;
  r_.imageSize("halves.png", &w, &h);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 2);
  r_.imageSize("nope.png", &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST_F(OffscreenDraw, ImageIsTintedByTheCommandColour) {
  // An opaque picture drawn plain is copied as it is; tinted or faded in a
  // later frame it is drawn through its texture, made then: each frame
  // shows its own colour, whatever the frame before drew.
  writeHalvesPng("halves.png");
  struct Case {
    Color color;
    rt::Rgba left;
  } cases[] = {{{1, 1, 1, 1}, {255, 0, 0, 255}},
               {{0.5f, 1, 1, 1}, {128, 0, 0, 255}},
               {{1, 1, 1, 0.5f}, {128, 0, 0, 255}},  // half over the black background
               {{1, 1, 1, 1}, {255, 0, 0, 255}}};
  for (const Case& c : cases) {
    list_.cmds = {quad(100, 100, 160, 40, c.color, "halves.png")};
    Frame f = drawn();
    EXPECT_TRUE(near(f.at(40, 100), c.left, 8)) << "colour " << c.color.r << " alpha " << c.color.a;
  }
}

TEST_F(OffscreenDraw, BuiltInShapesHaveTheirOutline) {
  list_.cmds.push_back(quad(50, 60, 80, 80, kRed, "builtin:circle"));
  list_.cmds.push_back(quad(150, 60, 80, 80, kRed, "builtin:ring"));
  list_.cmds.push_back(quad(50, 160, 80, 80, kRed, "builtin:rounded"));
  list_.cmds.push_back(quad(150, 160, 80, 80, kRed, "builtin:square"));
  list_.cmds.push_back(quad(100, 260, 160, 40, kRed, "builtin:rounded"));  // long button
  Frame f = drawn();
  // Circle: round, so its bounding box's corner stays empty.
  EXPECT_TRUE(near(f.at(50, 60), {255, 0, 0, 255}));
  EXPECT_TRUE(near(f.at(50, 22), {255, 0, 0, 255}));  // top of the circle
  EXPECT_TRUE(f.isBackground(14, 24));
  EXPECT_TRUE(f.isBackground(84, 94));
  // Smoothed edge: some pixel on the diagonal is neither background nor full red.
  bool partial = false;
  for (int i = 0; i < 20; ++i) {
    rt::Rgba p = f.at(50 + 20 + i, 60 + 20 + i);
    partial = partial || (p.r > 10 && p.r < 245);
  }
  EXPECT_TRUE(partial);
  // Ring: hollow.
  EXPECT_TRUE(f.isBackground(150, 60));
  EXPECT_TRUE(near(f.at(150, 24), {255, 0, 0, 255}));
  // Rounded: corners cut, edges full.
  EXPECT_TRUE(f.isBackground(11, 121));
  EXPECT_TRUE(near(f.at(11, 160), {255, 0, 0, 255}));
  EXPECT_TRUE(near(f.at(50, 121), {255, 0, 0, 255}));
  // Square: full to the corner.
  EXPECT_TRUE(near(f.at(111, 121), {255, 0, 0, 255}));
  // A long rounded box keeps small round corners rather than stretched ones.
  EXPECT_TRUE(f.isBackground(20, 240));
  EXPECT_GT(f.at(30, 241).r, 200);
}

TEST_F(OffscreenDraw, ClipRectCutsTheCommand) {
  DrawCmd big = quad(100, 150, 400, 400, kGreen);
  big.clipX = 50;
  big.clipY = 60;
  big.clipW = 100;
  big.clipH = 80;
  list_.cmds.push_back(big);
  Frame f = drawn();
  EXPECT_TRUE(near(f.at(51, 61), {0, 255, 0, 255}));
  EXPECT_TRUE(near(f.at(148, 138), {0, 255, 0, 255}));
  EXPECT_TRUE(f.isBackground(48, 100));
  EXPECT_TRUE(f.isBackground(152, 100));
  EXPECT_TRUE(f.isBackground(100, 58));
  EXPECT_TRUE(f.isBackground(100, 142));
}

TEST_F(OffscreenDraw, AroundTheGameAreaOnlyTheBackgroundAndBackdropsDraw) {
  list_ = rt::listOfSize(900, 500);
  list_.clear = {0, 0, 1, 1};
  ASSERT_EQ(list_.viewX, 309.f);  // 281 x 500 in the middle
  ASSERT_EQ(list_.viewW, 281.f);
  list_.cmds.push_back(quad(450, 250, 900, 40, kRed));  // wider than the game area: cut at its edges
  DrawCmd back = quad(450, 100, 900, 40, kGreen);
  back.backdrop = true;  // reaches the window's edges
  list_.cmds.push_back(back);
  Frame f = drawn();
  ASSERT_EQ(f.width(), 900);
  ASSERT_EQ(f.height(), 500);
  for (int x : {0, 10, 307, 591, 899}) {
    EXPECT_TRUE(near(f.at(x, 250), {0, 0, 255, 255}, 0)) << x;  // the background, no black bars
    EXPECT_TRUE(near(f.at(x, 100), {0, 255, 0, 255}, 0)) << x;
  }
  EXPECT_TRUE(near(f.at(10, 400), {0, 0, 255, 255}, 0));
  EXPECT_TRUE(near(f.at(310, 250), {255, 0, 0, 255}, 0));
  EXPECT_TRUE(near(f.at(588, 250), {255, 0, 0, 255}, 0));
}

TEST_F(OffscreenDraw, FrameTakesTheSizeOfEachList) {
  r_.draw(rt::listOfSize(540, 960));
  EXPECT_EQ(Frame(r_).width(), 540);
  list_ = rt::listOfSize(1, 1);
  list_.cmds.push_back(quad(0.5f, 0.5f, 4, 4, kRed, "builtin:circle"));
  Frame f = drawn();
  EXPECT_EQ(f.width(), 1);
  EXPECT_EQ(f.height(), 1);
  EXPECT_TRUE(near(f.at(0, 0), {255, 0, 0, 255}));
}

TEST_F(OffscreenDraw, MissingImageDrawsMagentaAndIsLoggedOnce) {
  size_t before = Log::size();
  list_.cmds.push_back(quad(100, 100, 40, 40, kGreen, "sprites/missing.png"));
  list_.cmds.push_back(quad(100, 200, 40, 40, kGreen, "../outside.png"));
  drawn();
  Frame f = drawn();
  EXPECT_TRUE(near(f.at(100, 100), {255, 0, 255, 255}));
  EXPECT_TRUE(near(f.at(100, 200), {255, 0, 255, 255}));
  std::vector<std::string> lines = Log::since(before);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("sprites/missing.png"), std::string::npos);
  EXPECT_NE(lines[1].find("outside the content folder"), std::string::npos);
}

TEST_F(OffscreenDraw, OutlandishGeometryIsDrawnOrSkippedWithoutHarm) {
  list_.cmds.push_back(quad(100, 150, 1e9f, 1e9f, kRed));  // covers everything
  list_.cmds.push_back(quad(NAN, 10, 10, 10, kGreen));
  list_.cmds.push_back(quad(50, 50, INFINITY, 10, kGreen));
  list_.cmds.push_back(quad(50, 50, -20, -20, kBlue));  // negative size: still a quad
  Frame f = drawn();
  EXPECT_TRUE(near(f.at(150, 300), {255, 0, 0, 255}));
  EXPECT_TRUE(near(f.at(2, 2), {255, 0, 0, 255}));
  EXPECT_TRUE(near(f.at(50, 50), {0, 0, 255, 255}));
}

}  // namespace
