// Screenshots: the last frame written as a PNG, or a clear reason why not.
#include "engine/backend/sdl/image_calls.h"

#include "render_test_util.h"

using namespace eng;

namespace {

TEST(PngOutput, WritesTheLastFrameAtItsSize) {
  rt::ScratchDir dir;
  SdlRenderer r(dir.path());
  RenderList l = rt::listOfSize(270, 480);
  l.cmds.push_back(rt::quad(50, 50, 20, 20, {1, 0.5f, 0, 1}));
  r.draw(l);
  std::string path = dir.path() + "/shot.png", err;
  ASSERT_TRUE(r.savePng(path, &err)) << err;

  SDL_Surface* raw = eng::imageCalls(nullptr)->load(path.c_str());
  ASSERT_NE(raw, nullptr) << SDL_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 270);
  EXPECT_EQ(s->h, 480);
  auto at = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return rt::Rgba{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(rt::near(at(50, 50), {255, 128, 0, 255}));
  EXPECT_TRUE(rt::near(at(5, 5), {0, 0, 0, 255}));
  SDL_FreeSurface(s);
}

TEST(PngOutput, FailsWithAReasonWhenItCannotWrite) {
  rt::ScratchDir dir;
  SdlRenderer r(dir.path());
  std::string err;
  EXPECT_FALSE(r.savePng(dir.path() + "/early.png", &err));  // nothing drawn yet
  EXPECT_FALSE(err.empty());

  r.draw(rt::listOfSize(90, 160));
  for (std::string bad : {dir.path() + "/no/such/folder/x.png", dir.path()}) {
    err.clear();
    EXPECT_FALSE(r.savePng(bad, &err)) << bad;
    EXPECT_NE(err.find(bad), std::string::npos) << err;
  }
}

}  // namespace
