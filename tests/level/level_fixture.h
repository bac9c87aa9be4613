// A level scene built from JSON text around one or more inline levels, on a
// fresh save, with touches given in world units.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "harness.h"
#include "level/level_detail_manager.h"
#include "level/level_manager.h"
#include "engine/render/particle_system.h"
#include "level/line_control_manager.h"
#include "level/line_drawer_ray.h"
#include "level/park_spot.h"
#include "level_ui/sfx_manager.h"
#include "progress/save_system.h"
#include "progress/score_manager.h"

namespace level_test {

inline std::string ball(const std::string& color, float x, float y) {
  return R"({"prefab":"prefabs/ball.json","name":"Ball )" + color + R"(","position":[)" + std::to_string(x) + "," +
         std::to_string(y) + R"(],"set":{"LineDrawerRay":{"car_color":")" + color + R"("}}})";
}
inline std::string spot(const std::string& color, float x, float y) {
  return R"({"prefab":"prefabs/spot.json","name":"Spot )" + color + R"(","position":[)" + std::to_string(x) + "," +
         std::to_string(y) + R"(],"set":{"ParkSpot":{"car_color":")" + color + R"("}}})";
}
inline std::string coin(const std::string& name, float x, float y) {
  return R"({"prefab":"prefabs/coin.json","name":")" + name + R"(","position":[)" + std::to_string(x) + "," +
         std::to_string(y) + "]}";
}
inline std::string level(const std::string& name, const std::vector<std::string>& things) {
  std::string s = R"({"name":")" + name + R"(","children":[{"prefab":"prefabs/ground.json","position":[0,-0.5]})";
  for (auto& t : things) s += "," + t;
  return s + "]}";
}

class LevelScene : public ::testing::Test {
 protected:
  // Builds the level scene with these levels as its templates.
  void build(const std::vector<std::string>& levels, int tempLevel = 1) {
    if (tempLevel != 1) {
      Player p;
      p.LoadPLayer();
      p.temp_level = tempLevel;
      SaveSystem::SavePlayer(p);
    }
    std::string list;
    for (auto& l : levels) list += (list.empty() ? "" : ",") + l;
    h.build(R"({"name":"LEVEL_PLAY","objects":[
      {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":9.6}]},
      {"prefab":"prefabs/sfx_manager.json"},
      {"name":"BallThemes","components":[{"type":"BallThemes","themes":[{"Red":"sprites/balls/skin0_red.png",
        "White":"sprites/balls/skin0_white.png","Blue":"sprites/balls/skin0_blue.png"}]}]},
      {"name":"LineControlManager","components":[{"type":"LineControlManager"}]},
      {"name":"Levels"},
      {"name":"Loader","components":[{"type":"LevelDetailManager","LevelDetails":"/Levels","level_prefabs":[)" +
            list + R"(]}]},
      {"name":"LevelManager","components":[{"type":"LevelManager"}]},
      {"name":"Score","components":[{"type":"ScoreManager"}]}]})");
  }

  eng::Vec2 toScreen(eng::Vec2 w) { return eng::Camera::main()->worldToScreen(eng::Vec3(w.x, w.y, 0)).xy(); }
  void touch(eng::TouchPhase p, eng::Vec2 world, int frames = 1) {
    h.engine->input.pushTouch(p, toScreen(world));
    h.step(frames);
  }
  // Drags from `from` through `points` and releases on the last one.
  void drag(eng::Vec2 from, const std::vector<eng::Vec2>& points) {
    touch(eng::TouchPhase::Began, from);
    for (auto& p : points) touch(eng::TouchPhase::Moved, p);
    touch(eng::TouchPhase::Ended, points.empty() ? from : points.back());
  }
  // Points every `step` units on the straight line a -> b, b included.
  static std::vector<eng::Vec2> line(eng::Vec2 a, eng::Vec2 b, float step = 0.65f) {
    std::vector<eng::Vec2> out;
    float len = eng::Vec2::distance(a, b);
    int n = static_cast<int>(len / step);
    for (int i = 1; i <= n; ++i) out.push_back(a + (b - a) * (i * step / len));
    out.push_back(b);
    return out;
  }
  eng::GameObject* levelRoot() { return h.at("/Levels")->child(0); }
  eng::GameObject* obj(const std::string& name) { return levelRoot()->findChild(name); }
  LineDrawerRay* drawer(const std::string& name) { return obj(name)->getComponent<LineDrawerRay>(); }
  size_t logCount(const std::string& line) {
    size_t n = 0;
    for (auto& l : eng::Log::since(0)) n += l == line;
    return n;
  }
  Player saved() {
    Player p;
    p.LoadPLayer();
    return p;
  }

  testing_support::Harness h{testing_support::sourceContent(), testing_support::freshDataDir("level")};
};

}  // namespace level_test
