// A small level scene around the level UI: the sound manager, the coin
// counter, a finish effect and every panel, text and hint the UI drives,
// on a fresh save. Steps are in real time; the game time scale is what the
// UI sets.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "harness.h"
#include "level/level_detail_manager.h"
#include "level_ui/level_run.h"
#include "level_ui/level_ui_manager.h"
#include "progress/save_system.h"
#include "progress/score_manager.h"

namespace level_ui_test {

struct SceneOptions {
  bool resultPanelRefs = true;    // fail_panel / complete_panel set in the scene
  bool resultPanelNames = true;   // objects named "FailPanel" / "CompletePanel" exist
  float finishDuration = 1.0f;    // finish_VFX's configured duration
};

inline std::string panel(const std::string& name, const std::string& frameChildren = "") {
  return R"({"name":")" + name + R"(","active":false,"components":[{"type":"CanvasGroup","alpha":0}],
    "children":[{"name":"Frame","scale":0,"components":[{"type":"RectTransform"}],"children":[)" +
         frameChildren + "]}]}";
}
inline std::string textObj(const std::string& name) {
  return R"({"name":")" + name + R"(","components":[{"type":"RectTransform"},{"type":"Text"}]})";
}
inline std::string plainObj(const std::string& name, bool active = true) {
  return R"({"name":")" + name + R"(","active":)" + (active ? "true" : "false") + "}";
}

inline std::string sceneJson(const SceneOptions& o) {
  std::string complete = o.resultPanelNames ? "CompletePanel" : "WinFrame";
  std::string fail = o.resultPanelNames ? "FailPanel" : "LostFrame";
  std::string refs = R"("level_coins_text":"/Canvas/CoinText",
      "rate_panel":"/Canvas/RatePanel","gift_panel":"/Canvas/GiftPanel",
      "pause_panel":"/Canvas/PausePanel","exit_panel":"/Canvas/ExitPanel",
      "level_coins":"/Canvas/)" + complete + R"(/Frame/level_coins",
      "total_coins":"/Canvas/)" + complete + R"(/Frame/total_coins",
      "btn_complete_2x":"/Canvas/)" + complete + R"(/Frame/btn_complete_2x",
      "filledSlider":"/Canvas/)" + complete + R"(/Frame/filledSlider",
      "slider_text":"/Canvas/)" + complete + R"(/Frame/slider_text",
      "next_btn":"/Canvas/)" + complete + R"(/Frame/next_btn",
      "txt_gift_totalcoins":"/Canvas/GiftPanel/Frame/txt_gift_totalcoins",
      "txt_gift_coins":"/Canvas/GiftPanel/Frame/txt_gift_coins",
      "btn_gift2x":"/Canvas/GiftPanel/Frame/btn_gift2x",
      "coinVFX":"/CoinFx","finish_VFX":"/FinishFx",
      "tutorial":"/Canvas/Tutorial","tutorial2":"/Canvas/Tutorial2","hand":"/Canvas/Tutorial/Hand")";
  if (o.resultPanelRefs)
    refs += R"(,"complete_panel":"/Canvas/)" + complete + R"(","fail_panel":"/Canvas/)" + fail + "\"";
  return R"({"name":"LEVEL_PLAY","objects":[
    {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera"}]},
    {"prefab":"prefabs/sfx_manager.json"},
    {"name":"Score","components":[{"type":"ScoreManager"}]},
    {"name":"UI","components":[{"type":"LevelUiManager",)" + refs + R"(}]},
    {"name":"FinishFx","components":[{"type":"ParticleSystem","duration":)" + std::to_string(o.finishDuration) +
         R"(,"burstCount":5}]},
    {"name":"CoinFx","components":[{"type":"ParticleSystem","duration":0.5,"burstCount":5}]},
    {"name":"Canvas","components":[{"type":"Canvas"}],"children":[)" +
         textObj("CoinText") + "," +
         R"({"name":"Tutorial","active":false,"children":[{"name":"Hand"}]},)" + plainObj("Tutorial2", false) + "," +
         panel(fail) + "," +
         panel(complete, textObj("level_coins") + "," + textObj("total_coins") + "," + textObj("slider_text") + "," +
                             R"({"name":"filledSlider","components":[{"type":"Image","filled":true}]},)" +
                             plainObj("next_btn", false) + "," + plainObj("btn_complete_2x", false)) +
         "," + panel("GiftPanel", textObj("txt_gift_coins") + "," + textObj("txt_gift_totalcoins") + "," + plainObj("btn_gift2x")) +
         "," + panel("RatePanel") + "," + panel("PausePanel") + "," + panel("ExitPanel") + "]}]}";
}

class LevelUi : public ::testing::Test {
 protected:
  // The scene has no level loader: each build is a new run, as a clone is.
  void build(const SceneOptions& o = {}) {
    LevelRun::current().begin();
    h->build(sceneJson(o));
  }
  // A new engine and scene on the same save and preferences.
  void restart(const SceneOptions& o = {}) {
    h.reset();
    h = std::make_unique<testing_support::Harness>();
    build(o);
  }

  // Changes the save file before the scene reads it (or between steps).
  template <class F>
  static void edit(F change) {
    Player p;
    p.LoadPLayer();
    change(p);
    SaveSystem::SavePlayer(p);
  }
  static Player saved() {
    Player p;
    p.LoadPLayer();
    return p;
  }

  LevelUiManager* ui() { return LevelUiManager::Instace.get(); }
  eng::GameObject* at(const std::string& path) { return h->at(path); }
  bool shown(const std::string& path) {
    eng::GameObject* o = at(path);
    return o && o->activeInHierarchy();
  }
  float alpha(const std::string& path) { return at(path)->getComponent<eng::CanvasGroup>()->alpha; }
  std::string text(const std::string& path) { return at(path)->getComponent<eng::Text>()->text; }
  // Steps `seconds` of real time in 1/60 s frames.
  void run(double seconds) { h->step(static_cast<int>(seconds * 60 + 0.5)); }
  static float timeScale() { return eng::Time::timeScale(); }
  // A private field of the UI, read through the registry like the driver does.
  nlohmann::json uiField(const std::string& name) { return ui()->type()->field(name)->read(*ui()); }
  static size_t logCount(const std::string& part) {
    size_t n = 0;
    for (auto& l : eng::Log::since(0)) n += l.find(part) != std::string::npos;
    return n;
  }

  std::unique_ptr<testing_support::Harness> h =
      std::make_unique<testing_support::Harness>(testing_support::sourceContent(), testing_support::freshDataDir("level_ui"));
};

}  // namespace level_ui_test
