// Pictures read ahead on a worker thread: the files a scene names are
// followed through its prefabs, what the thread reads is the image as the
// main thread would read it, and a picture read already is not read again.
#include "engine/backend/sdl/pictures_ahead.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/backend/sdl/exact_textures.h"
#include "engine/backend/sdl/image_calls.h"
#include "engine/backend/sdl/image_surface.h"
#include "engine/content/pictures_named.h"
#include "render_test_util.h"

using namespace eng;

namespace {

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

void writeImage(const std::string& path, int w, int h, uint8_t tint) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int i = 0; i < w * h; ++i) static_cast<uint32_t*>(s->pixels)[i] = 0xff000000u | (i * 2654435761u >> 8) | tint;
  ASSERT_EQ(imageCalls(nullptr)->savePng(s, path.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(s);
}

// What the worker hands over for `image` once it has read all it was asked.
SDL_Surface* takeWhenRead(PicturesAhead& ahead, const std::string& image) {
  for (int i = 0; i < 2000 && ahead.busy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return ahead.take(image);
}

TEST(PicturesNamed, FollowsPrefabsAndNamesEachPictureOnceInTheOrderMet) {
  rt::ScratchDir dir;
  // A scene with a sprite and a prefab; the prefab names a skin's picture
  // under another field (chosen at run time: not read ahead) and places a
  // prefab that places it again (a loop).
  writeFile(dir.path() + "/scene.json",
            R"({"roots": [{"components": [{"type": "SpriteRenderer", "sprite": "a.png"}],
                "children": [{"prefab": "p.json", "name": "x"}]}]})");
  writeFile(dir.path() + "/p.json",
            R"({"components": [{"type": "Themes", "Red": "b.png", "sprite": "a.png", "note": "not a picture"}],
                "children": [{"prefab": "q.json"}]})");
  writeFile(dir.path() + "/q.json", R"({"prefab": "p.json", "sprite": "c.png"})");
  writeFile(dir.path() + "/bad.json", "{not json");
  EXPECT_EQ(picturesNamed(dir.path(), {"scene.json", "missing.json", "bad.json", "d.png"}),
            (std::vector<std::string>{"a.png", "d.png", "c.png"}));
  EXPECT_TRUE(picturesNamed(dir.path(), {}).empty());
}

TEST(PicturesAhead, ReadsWhatTheMainThreadWouldAndSkipsWhatItHas) {
  rt::ScratchDir dir;
  writeImage(dir.path() + "/a.png", 37, 19, 1);
  writeImage(dir.path() + "/b.png", 8, 8, 2);
  writeFile(dir.path() + "/scene.json", R"({"sprite": "a.png", "more": [{"sprite": "b.png"}, {"sprite": "gone.png"}]})");
  std::string reason;
  SDL_Surface* direct = loadImageSurface(dir.path(), "a.png", &reason);
  ASSERT_NE(direct, nullptr) << reason;
  {
    PicturesAhead ahead(dir.path());
    ahead.add({"scene.json"}, {"b.png"});  // b read already
    SDL_Surface* read = takeWhenRead(ahead, "a.png");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->format->format, direct->format->format);
    EXPECT_EQ(rt::pixelsOf(read), rt::pixelsOf(direct));
    SDL_FreeSurface(read);
    EXPECT_EQ(ahead.take("a.png"), nullptr);  // handed over once
    EXPECT_EQ(ahead.take("b.png"), nullptr);
    EXPECT_EQ(ahead.take("gone.png"), nullptr);
    ahead.add({"scene.json"}, {});  // a, b taken: not read again
    ahead.add({"scene.json"}, {});
  }  // stops with work left
  SDL_FreeSurface(direct);
}

TEST(PicturesAhead, APictureReadAheadIsDrawnAsOneReadWhenDrawn) {
  rt::ScratchDir dir;
  writeImage(dir.path() + "/a.png", 40, 20, 3);
  writeFile(dir.path() + "/scene.json", R"({"sprite": "a.png"})");
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  auto drawn = [&](ExactTextures& textures) {
    SDL_RenderClear(r);
    CachedTexture t;
    EXPECT_TRUE(textures.get("a.png", 30, 15, &t));
    SDL_Rect dst{0, 0, 30, 15};
    SDL_RenderCopy(r, t.texture, nullptr, &dst);
    SDL_RenderFlush(r);
    return rt::pixelsOf(target);
  };
  std::vector<uint8_t> afresh;
  {
    ExactTextures none(r, dir.path());
    afresh = drawn(none);
  }
  ExactTextures ahead(r, dir.path());
  ahead.readAhead({"scene.json"});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // either way the same picture
  EXPECT_EQ(drawn(ahead), afresh);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

}  // namespace
