// Fonts hold no file per size, and only the sizes in use stay open: a
// window resized a hundred times (every text at a new pixel size each time)
// leaves the process's open files where they were.
#include <dirent.h>

#include <fstream>
#include <memory>

#include "engine/backend/sdl/font_shelf.h"
#include "engine/backend/sdl/sdl_text_metrics.h"
#include "engine/backend/sdl/text_cache.h"
#include "render_test_util.h"

using namespace eng;

namespace {

int openFiles() {
  int n = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (::readdir(d)) ++n;
    ::closedir(d);
  }
  return n;
}

DrawCmd label(const std::string& s, int px) {
  DrawCmd d;
  d.kind = DrawCmd::Text;
  d.text = s;
  d.cx = 180;
  d.cy = 320;
  d.w = 340;
  d.h = 600;
  d.alignH = 1;
  d.fontPx = px;
  d.color = {1, 1, 1, 1};
  return d;
}

}  // namespace

TEST(FontHandles, AHundredSizesDrawnAndMeasuredLeaveTheOpenFilesFlat) {
  rt::ScratchDir dir;
  SdlRenderer r(dir.path());
  SdlTextMetrics metrics;
  ASSERT_TRUE(metrics.ready());
  // One size of each first: the libraries open what they keep for good.
  RenderList list = rt::listOfSize(360, 640);
  list.cmds = {label("Level 12", 20), label("Level 12", 21)};
  r.draw(list);
  metrics.lineWidth("Level 12", 20);
  const int before = openFiles();
  float smaller = 0.f;
  for (int px = 12; px < 112; ++px) {  // what a hundred window sizes ask for
    list.cmds = {label("Level 12", px), label("Coins 1250", px + 3)};
    r.draw(list);
    float w = metrics.lineWidth("Level 12", px);
    EXPECT_GE(w, smaller) << "measured at " << px << " px after older sizes were closed";
    smaller = w;
  }
  EXPECT_GT(smaller, 5.f * metrics.lineWidth("Level 12", 12));
  EXPECT_EQ(openFiles(), before);
  EXPECT_EQ(metrics.lineWidth("Level 12", 12), metrics.lineWidth("Level 12", 12)) << "a closed size opens again alike";
}

TEST(FontHandles, TheShelfKeepsOnlyTheSizesUsedLast) {
  rt::ScratchDir dir;
  ASSERT_EQ(TTF_Init(), 0);
  {
    FontShelf shelf(4);
    TTF_Font* first = shelf.get(TextCache::kDefaultFont, 10);
    ASSERT_NE(first, nullptr);
    for (int px = 11; px < 14; ++px) ASSERT_NE(shelf.get(TextCache::kDefaultFont, px), nullptr);
    EXPECT_EQ(shelf.get(TextCache::kDefaultFont, 10), first) << "a size in use stays open";
    ASSERT_NE(shelf.get(TextCache::kBoldFont, 10), nullptr);  // closes 11, the least recently used
    EXPECT_EQ(shelf.openSizes(), 4u);
    EXPECT_EQ(shelf.get(TextCache::kDefaultFont, 10), first);
    // Files that are no font, or no file, give no font (and are not retried for ever).
    std::ofstream(dir.path() + "/not-a-font.ttf") << "plain text";
    EXPECT_EQ(shelf.get(dir.path() + "/not-a-font.ttf", 10), nullptr);
    EXPECT_EQ(shelf.get(dir.path() + "/missing.ttf", 10), nullptr);
    EXPECT_EQ(shelf.openSizes(), 4u);
  }
  // Shelves share a file's bytes: one that outlives the shelf it had them
  // from still draws with them, and a file that became a font since the
  // last shelf let go of it is read afresh.
  {
    auto first = std::make_unique<FontShelf>();
    FontShelf second;
    ASSERT_NE(first->get(TextCache::kDefaultFont, 12), nullptr);
    ASSERT_NE(second.get(TextCache::kDefaultFont, 12), nullptr);
    first.reset();
    TTF_Font* f = second.get(TextCache::kDefaultFont, 30);
    ASSERT_NE(f, nullptr);
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(f, "Level 12", &w, &h), 0);
    EXPECT_GT(w, 30);
    std::string path = dir.path() + "/later.ttf";
    std::ofstream(path) << "plain text";
    EXPECT_EQ(FontShelf().get(path, 10), nullptr);
    {
      std::ifstream in(TextCache::kDefaultFont, std::ios::binary);
      std::ofstream(path, std::ios::binary) << in.rdbuf();
    }
    EXPECT_NE(FontShelf().get(path, 10), nullptr);
  }
  TTF_Quit();
}
