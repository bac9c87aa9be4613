#include "app/level_sheet.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <vector>

#include "app/frame_drawer.h"
#include "engine/app/application.h"
#include "app/exit_codes.h"
#include "engine/backend/sdl/offscreen.h"
#include "engine/content/objects.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_system.h"
#include "level/level_detail_manager.h"
#include "progress/save_system.h"

namespace tintrail {

namespace {
constexpr int kThumbW = 216, kThumbH = 384, kColumns = 7, kGap = 8;
}

int drawLevelSheet(eng::Engine& engine, const std::string& outPath) {
  namespace fs = std::filesystem;
  std::string keepData = eng::App::dataPath();
  fs::path scratch = fs::temp_directory_path() / ("tintrail-sheet-" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  eng::App::setDataPath(scratch.string());
  eng::Prefs::reset();
  eng::Prefs::setInt("tutorial", 1);  // no hints over the levels

  applyWindowSize(kThumbW, kThumbH);
  auto renderer = eng::makeOffscreenRenderer(engine.content.root());
  std::vector<uint8_t> sheet;
  int count = 0, sheetW = 0, sheetH = 0;
  for (int n = 1;; ++n) {
    Player p;
    p.LoadPLayer();
    p.temp_level = n;
    SaveSystem::SavePlayer(p);
    engine.scenes.loadNow("LEVEL_PLAY");
    auto* loader = eng::Objects::find("LevelDetailManager");
    auto* ldm = loader ? loader->getComponent<LevelDetailManager>() : nullptr;
    if (!ldm || ldm->level_prefabs.empty()) break;
    if (n == 1) {
      count = static_cast<int>(ldm->level_prefabs.size());
      int rows = (count + kColumns - 1) / kColumns;
      sheetW = kColumns * kThumbW + (kColumns + 1) * kGap;
      sheetH = rows * kThumbH + (rows + 1) * kGap;
      sheet.assign(static_cast<size_t>(sheetW) * static_cast<size_t>(sheetH) * 4, 0);
      for (size_t i = 3; i < sheet.size(); i += 4) sheet[i] = 255;
    }
    if (n > count) break;
    engine.frame(1.f / 60.f);
    if (auto* canvas = engine.world.findByPath("/Canvas")) canvas->setActive(false);
    eng::RenderList list;
    list.width = kThumbW;
    list.height = kThumbH;
    eng::RenderSystem::current()->build(list);
    eng::DrawCmd label;
    label.kind = eng::DrawCmd::Text;
    label.text = std::to_string(n);
    label.cx = kThumbW * 0.5f;
    label.cy = 22;
    label.w = kThumbW;
    label.h = 40;
    label.fontPx = 30;
    label.font = "bold";
    label.bold = true;
    label.color = {1, 1, 1, 1};
    list.cmds.push_back(label);
    renderer->draw(list);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    std::string err;
    if (!renderer->readPixels(&px, &w, &h, &err)) {
      std::cerr << "tintrail: level " << n << " could not be drawn: " << err << "\n";
      return tintrail::exit_code::kNotWritten;
    }
    int col = (n - 1) % kColumns, row = (n - 1) / kColumns;
    int ox = kGap + col * (kThumbW + kGap), oy = kGap + row * (kThumbH + kGap);
    for (int y = 0; y < h && y < kThumbH; ++y)
      std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(y) * w * 4, std::min(w, kThumbW) * 4,
                  sheet.begin() + (static_cast<std::ptrdiff_t>(oy + y) * sheetW + ox) * 4);
  }
  eng::App::setDataPath(keepData);
  eng::Prefs::reset();
  fs::remove_all(scratch);
  std::string err;
  if (count == 0 || !eng::writePng(outPath, sheet, sheetW, sheetH, &err)) {
    std::cerr << "tintrail: cannot write " << outPath << ": " << (count ? err : "no levels") << "\n";
    return tintrail::exit_code::kNotWritten;
  }
  return tintrail::exit_code::kDone;
}

}  // namespace tintrail
