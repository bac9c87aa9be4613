// The game's own menu scenes loaded from content on a fresh data folder,
// pressed through real touches, with the save record and preferences read
// back from their files.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/content/scenes.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree.h"
#include "harness.h"
#include "progress/save_system.h"

namespace menu_test {

class MenuScene : public ::testing::Test {
 protected:
  explicit MenuScene(const std::string& contentRoot = testing_support::sourceContent())
      : h(contentRoot, testing_support::freshDataDir("menus")) {
    h.engine->content.loadSceneList();
  }

  void load(const std::string& scene) {
    h.engine->scenes.loadNow(scene);
    h.step();
  }
  std::string scene() const { return h.engine->scenes.name(); }

  // A real tap at the centre of the object's rectangle.
  void press(const std::string& path) {
    eng::GameObject* o = h.at(path);
    ASSERT_NE(o, nullptr) << path;
    eng::collectUi(h.engine->world);  // lays out scroll views as a drawn frame does
    eng::Vec2 c = eng::frameOf(*o).screenBounds().center;
    ASSERT_EQ(eng::uiHitTest(h.engine->world, c).button, o->getComponent<eng::Button>()) << path << " is covered";
    h.engine->input.pushTouch(eng::TouchPhase::Began, c);
    h.engine->input.pushTouch(eng::TouchPhase::Ended, c);
    h.step(2);
  }
  void back(int frames = 1) {
    h.engine->input.pushBackKey();
    h.step(frames);
  }
  // Seconds of frames at 1/60 s.
  void run(float seconds) { h.step(static_cast<int>(seconds * 60.f + 0.5f)); }

  bool shown(const std::string& path) const {
    eng::GameObject* o = h.at(path);
    return o && o->activeInHierarchy();
  }
  std::string text(const std::string& path) const {
    auto* t = h.comp<eng::Text>(path);
    return t ? t->text : "<no text at " + path + ">";
  }

  static Player saved() {
    Player p;
    p.LoadPLayer();
    return p;
  }
  static void writeSave(int coins, int currentLevel, int currentPlayer, std::vector<int32_t> owned) {
    Player p = Player::Default();
    p.coins = coins;
    p.current_level = currentLevel;
    p.currentPlayer = currentPlayer;
    p.purchasedList = std::make_shared<std::vector<int32_t>>(std::move(owned));
    SaveSystem::SavePlayer(p);
  }
  static std::string saveBytes() {
    std::ifstream f(SaveSystem::SavePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  static size_t logCount(const std::string& line) {
    size_t n = 0;
    for (auto& l : eng::Log::since(0)) n += l == line;
    return n;
  }

  testing_support::Harness h;
};

}  // namespace menu_test
