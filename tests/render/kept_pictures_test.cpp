// Pictures made at their drawn size, kept between runs: used only for the
// same image bytes at the same size, drawn the same as made afresh, and
// only the first frame's are kept.
#include "engine/backend/sdl/kept_pictures.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/backend/sdl/exact_textures.h"
#include "engine/backend/sdl/image_calls.h"
#include "render_test_util.h"

using namespace eng;

namespace {

namespace fs = std::filesystem;

// A w x h image of a gradient, written as PNG.
void writeImage(const std::string& path, int w, int h, uint8_t tint) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<uint8_t>(x * 255 / w);
      p[1] = static_cast<uint8_t>(y * 255 / h);
      p[2] = tint;
      p[3] = static_cast<uint8_t>(128 + x % 128);
    }
  ASSERT_EQ(eng::imageCalls(nullptr)->savePng(s, path.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(s);
}

size_t filesIn(const std::string& dir) {
  std::error_code ec;
  size_t n = 0;
  for (auto& e : fs::directory_iterator(dir, ec)) n += e.is_regular_file() ? 1 : 0;
  return n;
}

class KeptPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = dir_.path() + "/a.png";
    folder_ = dir_.path() + "/kept";
    writeImage(image_, 40, 20, 10);
    picture_ = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 8 * 6; ++i) static_cast<uint32_t*>(picture_->pixels)[i] = 0x80102030u + i;
  }
  void TearDown() override { SDL_FreeSurface(picture_); }
  std::string keptFile() const {
    for (auto& e : fs::directory_iterator(folder_)) return e.path().string();
    return {};
  }
  rt::ScratchDir dir_;
  std::string image_, folder_;
  SDL_Surface* picture_ = nullptr;
};

TEST_F(KeptPicturesTest, FoundOnlyForTheSameImageBytesAtTheSameSize) {
  KeptPictures kept(folder_);
  EXPECT_EQ(kept.find(image_, 8, 6), nullptr);  // nothing kept yet
  kept.keep(image_, picture_);
  ASSERT_EQ(filesIn(folder_), 1u);
  SDL_Surface* found = kept.find(image_, 8, 6);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(rt::pixelsOf(found), rt::pixelsOf(picture_));
  SDL_FreeSurface(found);
  EXPECT_EQ(kept.find(image_, 9, 6), nullptr);
  EXPECT_EQ(KeptPictures("").find(image_, 8, 6), nullptr);
  // The image itself (where the GPU scales it) is kept apart, with its size.
  EXPECT_EQ(kept.find(image_, KeptPictures::kWhole, KeptPictures::kWhole), nullptr);
  kept.keep(image_, picture_, true);
  found = kept.find(image_, KeptPictures::kWhole, KeptPictures::kWhole);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->w, 8);
  EXPECT_EQ(rt::pixelsOf(found), rt::pixelsOf(picture_));
  SDL_FreeSurface(found);
  fs::remove(folder_ + "/" + fs::path(keptFile()).filename().string().substr(0, 16) + "-whole.pic");

  // Its file damaged: cut short, grown, or from another version.
  std::string file = keptFile();
  std::ifstream in(file, std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  std::string newer = whole;
  newer[4] = static_cast<char>(KeptPictures::kVersion + 1);
  for (const std::string& bad : {whole.substr(0, whole.size() - 1), whole + "x", newer, std::string()}) {
    std::ofstream(file, std::ios::binary) << bad;
    EXPECT_EQ(kept.find(image_, 8, 6), nullptr) << bad.size();
  }
  std::ofstream(file, std::ios::binary) << whole;
  SDL_FreeSurface(kept.find(image_, 8, 6));

  // A disk without room to spare (the save lives there) keeps nothing.
  KeptPictures full(dir_.path() + "/full", ~0ull >> 2);
  full.keep(image_, picture_);
  EXPECT_EQ(filesIn(dir_.path() + "/full"), 0u);

  // The image changed since: its old picture is not used, and the new one
  // takes the old one's place rather than piling up beside it.
  writeImage(image_, 40, 20, 11);
  EXPECT_EQ(kept.find(image_, 8, 6), nullptr);
  kept.keep(image_, picture_);
  EXPECT_EQ(filesIn(folder_), 1u);
  found = kept.find(image_, 8, 6);
  EXPECT_NE(found, nullptr);
  SDL_FreeSurface(found);
}

TEST_F(KeptPicturesTest, TheFirstFramesPicturesAreKeptAndDrawnAsMadeAfresh) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  auto drawn = [&](ExactTextures& textures, int w, int h) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    CachedTexture t;
    EXPECT_TRUE(textures.get("a.png", w, h, &t));
    SDL_Rect dst{0, 0, w, h};
    // An opaque picture comes as its pixels; its texture is made when asked.
    SDL_RenderCopy(r, t.texture ? t.texture : textures.texture("a.png", w, h), nullptr, &dst);
    SDL_RenderFlush(r);
    return rt::pixelsOf(target);
  };
  std::vector<uint8_t> afresh;
  {
    ExactTextures none(r, dir_.path());
    afresh = drawn(none, 30, 15);
  }
  {
    ExactTextures first(r, dir_.path(), folder_);
    EXPECT_EQ(drawn(first, 30, 15), afresh);
    first.endFrame();
    drawn(first, 31, 15);  // a later frame's size (an animation) is not kept
  }
  ASSERT_EQ(filesIn(folder_), 1u);
  {
    ExactTextures next(r, dir_.path(), folder_);
    EXPECT_EQ(drawn(next, 30, 15), afresh);
  }
  // What the next run draws is the kept file's: its pixels made white show.
  std::fstream f(keptFile(), std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(-4 * 30 * 15, std::ios::end);
  f << std::string(4 * 30 * 15, '\xff');
  f.close();
  ExactTextures next(r, dir_.path(), folder_);
  std::vector<uint8_t> white = drawn(next, 30, 15);
  EXPECT_NE(white, afresh);
  EXPECT_EQ(white[0], 255);

  // Where the GPU scales: the first frame's images drawn smaller than they
  // are, and only where they are kept; every other size is the whole
  // image's (not made here, a size a frame), and so are the built-in shapes.
  CachedTexture t;
  EXPECT_FALSE(ExactTextures(r, dir_.path(), {}, ExactTextures::Scaling::Gpu).get("a.png", 30, 15, &t));
  ExactTextures gpu(r, dir_.path(), folder_, ExactTextures::Scaling::Gpu);
  EXPECT_EQ(drawn(gpu, 30, 15), white);
  EXPECT_FALSE(gpu.get("builtin:circle", 30, 30, &t));
  EXPECT_FALSE(gpu.get("a.png", 41, 20, &t)) << "drawn larger than the image: the GPU scales it up";
  gpu.endFrame();
  EXPECT_TRUE(gpu.get("a.png", 30, 15, &t));
  EXPECT_FALSE(gpu.get("a.png", 31, 15, &t));
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

}  // namespace
