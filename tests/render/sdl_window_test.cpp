// The real window: opened on an X display when there is one (xvfb-run in
// CI), skipped with a reason otherwise. The no-display path runs always.
#include "engine/backend/sdl/sdl_window.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/app/application.h"
#include "engine/backend/sdl/offscreen.h"
#include "engine/backend/sdl/window_renderer.h"
#include "engine/render/changed_region.h"
#include "env_guard.h"
#include "harness.h"
#include "render_test_util.h"

using namespace eng;

namespace {

TEST(SdlWindowNoDisplay, FailsWithOneClearLine) {
  rt::EnvGuard env;
  env.set("DISPLAY", nullptr);
  env.set("WAYLAND_DISPLAY", nullptr);
  for (const char* driver : {"x11", "dummy"}) {
    env.set("SDL_VIDEODRIVER", driver);
    std::string err;
    EXPECT_EQ(SdlWindow::create({}, &err), nullptr) << driver;
    EXPECT_EQ(err, "no display: try --headless") << driver;
  }
}

TEST(WindowRenderer, TellsMesasSoftwareRasterisersFromGpus) {
  struct Case {
    const char* name;
    bool software;
  } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
               {"softpipe", true},
               {"Software Rasterizer", true},
               {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
               {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
               {"", false}};
  for (const Case& c : cases) EXPECT_EQ(isSoftwareGl(c.name), c.software) << c.name;
}

class SdlWindowOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (DISPLAY unset); run under xvfb-run to test the window";
    env_.set("SDL_VIDEODRIVER", "x11");
    std::string err;
    if (!open({}, &err)) GTEST_SKIP() << "cannot open a window on DISPLAY=" << display << ": " << err;
    // Let the display's own first events (the pointer entering, focus) go
    // by, so the test's events are the only ones that count.
    for (int i = 0; i < 5; ++i) {
      window_->pumpEvents();
      SDL_Delay(20);
    }
    testing_support::resetProcessState();
    Input::current()->clear();
  }
  // A window (in place of the one open), keeping its first frame's
  // pictures in `keptPictures` when that is given.
  bool open(const std::string& keptPictures, std::string* err) {
    window_.reset();
    SdlWindow::Options o;
    o.contentRoot = dir_.path();
    o.vsync = false;
    o.keptPictures = keptPictures;
    // A busy X server now and then refuses one window right after another
    // closed; a display that took the test's earlier windows gets a few tries.
    for (int attempt = 0; attempt < 5 && !window_; ++attempt) {
      if (attempt > 0) SDL_Delay(200);
      window_ = SdlWindow::create(o, err);
    }
    return window_ != nullptr;
  }
  void TearDown() override {
    window_.reset();
    testing_support::resetProcessState();
    Input::current()->clear();
  }
  // `from` drawn whole, then `to` drawn over it only where they differ:
  // the pixels that differ from `to` drawn whole.
  int piecewiseDiffersFromWhole(const RenderList& from, const RenderList& to) {
    ChangedRegion whole;
    whole.whole = true;
    window_->renderer().drawChanged(from, whole);
    window_->renderer().drawChanged(to, changedRegion(from, to));
    rt::Frame piecewise(window_->renderer());
    window_->renderer().drawChanged(to, whole);
    return rt::pixelsDiffering(piecewise, rt::Frame(window_->renderer()));
  }
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // The left button pressed, moved or lifted at a window pixel (y down).
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    push(e);
  }
  void key(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    push(e);
  }
  // What came in, taken as the next frame's touch.
  const Touch& nextFrame() {
    window_->pumpEvents();
    Input::current()->beginFrame();
    return Input::current()->touch();
  }

  rt::EnvGuard env_;
  rt::ScratchDir dir_;
  std::unique_ptr<SdlWindow> window_;
};

TEST_F(SdlWindowOnDisplay, OpensPortraitAndRendersAFrame) {
  EXPECT_EQ(window_->width(), 540);
  EXPECT_EQ(window_->height(), 960);
  Viewport v = window_->viewport();
  EXPECT_EQ(v.w, 540);
  EXPECT_EQ(v.h, 960);

  RenderList l = rt::listOfSize(window_->width(), window_->height());
  l.cmds.push_back(rt::quad(270, 480, 100, 100, {0, 1, 0, 1}, "builtin:circle"));
  window_->pumpEvents();
  window_->renderer().draw(l);
  rt::Frame f(window_->renderer());
  ASSERT_EQ(f.width(), 540);
  EXPECT_TRUE(rt::near(f.at(270, 480), {0, 255, 0, 255}));
  EXPECT_TRUE(rt::near(f.at(10, 10), {0, 0, 0, 255}));

  // F12 saves the frame into the data folder.
  App::setDataPath(dir_.path() + "/data");
  std::string shot = window_->screenshot();
  ASSERT_FALSE(shot.empty());
  EXPECT_EQ(shot.rfind(dir_.path() + "/data/", 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(shot));
}

// Changed parts only, into the window's own memory (a virtual display has
// only a software GL) or into the frame a GPU renderer keeps
// (SDL_RENDER_DRIVER=opengl): what the window shows stays whole.
TEST_F(SdlWindowOnDisplay, DrawsOnlyWhatChangedAndShowsTheWholePicture) {
  const char* chosen = std::getenv("SDL_RENDER_DRIVER");
  if (chosen && std::string(chosen) == "opengl") {
    EXPECT_FALSE(window_->renderer().drawsIntoWindow());
  }
  RenderList before = rt::listOfSize(window_->width(), window_->height());
  before.cmds.push_back(rt::quad(100, 100, 60, 60, {1, 0, 0, 1}));
  before.cmds.push_back(rt::quad(400, 800, 60, 60, {0, 1, 0, 1}));
  window_->pumpEvents();
  ChangedRegion whole;
  whole.whole = true;
  window_->renderer().drawChanged(before, whole);

  RenderList after = before;
  after.cmds[0].cx = 300;  // the red square moves; the green one stays
  window_->renderer().drawChanged(after, changedRegion(before, after));
  rt::Frame f(window_->renderer());
  EXPECT_TRUE(f.isBackground(100, 100));
  EXPECT_TRUE(rt::near(f.at(300, 100), {255, 0, 0, 255}));
  EXPECT_TRUE(rt::near(f.at(400, 800), {0, 255, 0, 255}));

  // A change whose rectangles cut through shapes drawn at fractional sizes:
  // the picture matches one drawn whole, pixel for pixel (a renderer that
  // samples a cut shape from the cut would leave seams along it).
  RenderList cut = after;
  cut.cmds.insert(cut.cmds.begin(), rt::quad(270.4f, 480.6f, 301.3f, 177.7f, {0.2f, 0.6f, 1, 1}, "builtin:rounded"));
  cut.cmds.insert(cut.cmds.begin() + 1, rt::quad(250.2f, 470.9f, 57.5f, 57.5f, {1, 1, 1, 0.7f}, "builtin:circle"));
  cut.cmds.push_back(rt::quad(260, 440, 10, 10, {1, 1, 0, 1}));
  RenderList moved = cut;
  moved.cmds.back().cx += 7;
  moved.cmds.back().cy += 5;
  EXPECT_EQ(piecewiseDiffersFromWhole(cut, moved), 0) << "pixels that differ from the frame drawn whole";

  // Nothing changed: nothing is drawn, the picture stays.
  window_->renderer().drawChanged(after, changedRegion(after, after));
  rt::Frame same(window_->renderer());
  EXPECT_TRUE(rt::near(same.at(300, 100), {255, 0, 0, 255}));
  EXPECT_TRUE(rt::near(same.at(400, 800), {0, 255, 0, 255}));

  // A panel laid over it while a square under it moves: the square's
  // corner drawn again, the backdrop and the panel whole, the same pixels.
  RenderList panel = moved;
  panel.cmds.back().cx -= 30;
  panel.cmds.push_back(rt::quad(270, 480, 540, 960, {0, 0, 0, 0.6f}));
  panel.cmds.push_back(rt::quad(270.3f, 480.2f, 401.5f, 600.5f, {0.9f, 0.9f, 1, 1}, "builtin:rounded"));
  EXPECT_EQ(changedRegion(moved, panel).over, moved.cmds.size());
  EXPECT_EQ(piecewiseDiffersFromWhole(moved, panel), 0)
      << "pixels of the panel laid over that differ from the frame drawn whole";
}

// The first frame's images are drawn from the pictures an earlier start
// kept at their drawn size, on both renderers (where the GPU scales, later
// sizes are the whole image scaled as drawn), and a change drawn over them
// leaves no seam.
TEST_F(SdlWindowOnDisplay, TheFirstFramesImagesComeFromPicturesKeptAtTheirDrawnSize) {
  namespace fs = std::filesystem;
  std::vector<uint8_t> image(128 * 128 * 4);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      uint8_t* p = &image[(y * 128 + x) * 4];
      p[0] = static_cast<uint8_t>(x * 2);
      p[1] = static_cast<uint8_t>(y * 2);
      p[2] = static_cast<uint8_t>((x / 8 + y / 8) % 2 * 255);
      p[3] = 255;
    }
  std::string err;
  ASSERT_TRUE(writePng(dir_.path() + "/a.png", image, 128, 128, &err)) << err;
  std::string kept = dir_.path() + "/pictures";
  auto files = [&] {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(kept, ec)) names.push_back(e.path().filename().string());
    return names;
  };
  ChangedRegion whole;
  whole.whole = true;
  RenderList first = rt::listOfSize(540, 960);
  first.cmds.push_back(rt::quad(200.3f, 300.6f, 37.5f, 37.5f, {1, 1, 1, 1}, "a.png"));

  ASSERT_TRUE(open(kept, &err)) << err;
  window_->pumpEvents();
  window_->renderer().drawChanged(first, whole);
  rt::Frame afresh(window_->renderer());
  ASSERT_EQ(files().size(), 1u);
  // 181.55 to 219.05 across: whole pixels 182 to 218.
  EXPECT_NE(files()[0].find("-37x37.pic"), std::string::npos) << files()[0];
  // A later size (a scale animation's) is drawn, and not kept.
  RenderList grown = first;
  grown.cmds[0].w = grown.cmds[0].h = 60.f;
  window_->renderer().drawChanged(grown, whole);
  rt::Frame scaled(window_->renderer());
  EXPECT_FALSE(scaled.isBackground(200, 322));
  EXPECT_EQ(files().size(), 1u);

  // The next start (here the renderer's caches dropped, as a device reset
  // does) draws the kept picture, the same as made afresh: its pixels
  // made white show.
  window_->renderer().forgetTextures();
  window_->renderer().drawChanged(first, whole);
  EXPECT_EQ(rt::pixelsDiffering(rt::Frame(window_->renderer()), afresh), 0)
      << "pixels that differ from the picture made afresh";
  {
    std::fstream f(kept + "/" + files()[0], std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(-4 * 37 * 37, std::ios::end);
    f << std::string(4 * 37 * 37, '\xff');
  }
  window_->renderer().forgetTextures();
  window_->renderer().drawChanged(first, whole);
  EXPECT_TRUE(rt::near(rt::Frame(window_->renderer()).at(200, 300), {255, 255, 255, 255}));

  // A square moving across it: drawn piece by piece, the same pixels as
  // the frame drawn whole.
  RenderList over = first;
  over.cmds.push_back(rt::quad(190, 290, 12, 12, {1, 0, 0, 1}));
  RenderList moved = over;
  moved.cmds.back().cx += 9;
  moved.cmds.back().cy += 7;
  EXPECT_EQ(piecewiseDiffersFromWhole(over, moved), 0) << "pixels that differ from the frame drawn whole";
}

TEST_F(SdlWindowOnDisplay, EventsBecomeTouchesBackKeyAndQuit) {
  mouse(SDL_MOUSEBUTTONDOWN, 20, 900);
  mouse(SDL_MOUSEMOTION, 30, 890);
  key(SDLK_ESCAPE);
  window_->pumpEvents();

  Input& in = *Input::current();
  in.beginFrame();
  EXPECT_EQ(in.touch().phase, TouchPhase::Began);
  EXPECT_EQ(in.touch().position, Vec2(20, 60));  // y up from the bottom of the game area
  EXPECT_TRUE(in.back());
  in.beginFrame();
  EXPECT_EQ(in.touch().phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch().position, Vec2(30, 70));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(App::quitRequested());
  window_->pumpEvents();
  EXPECT_TRUE(App::quitRequested());
}

// An event that comes in after a wait has begun is seen by the next pump,
// not one frame later: a press must be answered in the frame it wakes.
TEST_F(SdlWindowOnDisplay, AnEventAfterAWaitIsTakenByTheNextPump) {
  for (double wait : {0.01, 0.0}) {
    Input::current()->clear();
    window_->pumpEvents();
    EXPECT_FALSE(window_->waitEvents(wait)) << wait;  // nothing came: the wait ran out
    mouse(SDL_MOUSEBUTTONDOWN, 200, 500);
    EXPECT_TRUE(window_->waitEvents(wait)) << wait;
    window_->pumpEvents();
    Input& in = *Input::current();
    ASSERT_EQ(in.pending(), 1u) << wait;
    in.beginFrame();
    EXPECT_EQ(in.touch().phase, TouchPhase::Began) << wait;
    mouse(SDL_MOUSEBUTTONUP, 200, 500);
    window_->pumpEvents();
  }
}

// The wait at the end of a frame ends for a press or a release, whose
// answer is drawn at once, and for the first move of a pointer that had
// been still; a move that follows moves is taken in and waits for the
// interval.
TEST_F(SdlWindowOnDisplay, APressEndsTheIntervalAMoveWaitsForIt) {
  mouse(SDL_MOUSEBUTTONDOWN, 200, 500);
  EXPECT_TRUE(window_->waitOutInterval(30.0));
  EXPECT_EQ(nextFrame().phase, TouchPhase::Began);

  mouse(SDL_MOUSEMOTION, 210, 490);
  EXPECT_TRUE(window_->waitOutInterval(30.0)) << "the first move after the pointer rested";
  EXPECT_EQ(nextFrame().position, Vec2(210, 470));
  mouse(SDL_MOUSEMOTION, 220, 480);
  EXPECT_FALSE(window_->waitOutInterval(0.05));  // ran out
  const Touch& moved = nextFrame();
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  EXPECT_EQ(moved.position, Vec2(220, 480));

  mouse(SDL_MOUSEBUTTONUP, 220, 480);
  EXPECT_TRUE(window_->waitOutInterval(30.0));
  EXPECT_EQ(nextFrame().phase, TouchPhase::Ended);
}

}  // namespace
