#include "level/register_level.h"

#include "engine/core/registry.h"
#include "engine/input/touch_codec.h"
#include "level/ball_themes.h"
#include "level/contact_mark.h"
#include "level/draw_line.h"
#include "level/level_detail_manager.h"
#include "level/level_manager.h"
#include "level/line_control_manager.h"
#include "level/line_drawer_ray.h"
#include "level/line_enabler.h"
#include "level/park_spot.h"
#include "level_ui/level_play_hooks.h"
#include "progress/player_codec.h"

void registerLevelComponents() {
  using eng::Registry;
  Registry::global().add<BallThemes>("BallThemes").field("themes", &BallThemes::themes);
  Registry::global()
      .add<LineDrawerRay>("LineDrawerRay")
      .field("path_prefab", &LineDrawerRay::path_prefab)
      .field("touch", &LineDrawerRay::touch)
      .field("moving", &LineDrawerRay::moving)
      .field("candraw", &LineDrawerRay::candraw)
      .field("moveSpeed", &LineDrawerRay::moveSpeed)
      .field("currentpostion", &LineDrawerRay::currentpostion)
      .field("all_positions", &LineDrawerRay::all_positions)
      .field("car_color", &LineDrawerRay::car_color)
      .field("player", &LineDrawerRay::player)
      .field("car", &LineDrawerRay::car)
      .field("mycolor", &LineDrawerRay::mycolor)
      .op("MoveCar", &LineDrawerRay::MoveCar)
      .op("DestroyPath", &LineDrawerRay::DestroyPath);
  Registry::global()
      .add<LineControlManager>("LineControlManager")
      .field("cars", &LineControlManager::cars)
      .field("current_car", &LineControlManager::current_car)
      .op("NewLine", &LineControlManager::NewLine)
      .op("EnableAllLines", &LineControlManager::EnableAllLines)
      .op("DisableAllLines", &LineControlManager::DisableAllLines)
      .sequence("load", &LineControlManager::load);
  Registry::global().add<LineEnabler>("LineEnabler").field("touch", &LineEnabler::touch);
  Registry::global().add<ContactMark>("ContactMark").field("mark_prefab", &ContactMark::mark_prefab);
  Registry::global()
      .add<ParkSpot>("ParkSpot")
      .field("isParked", &ParkSpot::isParked)
      .field("car_color", &ParkSpot::car_color);
  Registry::global()
      .add<LevelManager>("LevelManager")
      .field("parkspots", &LevelManager::parkspots)
      .field("parkedspots", &LevelManager::parkedspots)
      .op("CheckLevel", &LevelManager::CheckLevel);
  Registry::global()
      .add<LevelDetailManager>("LevelDetailManager")
      .field("LevelDetails", &LevelDetailManager::LevelDetails)
      .field("current_level", &LevelDetailManager::current_level)
      .field("temp_level", &LevelDetailManager::temp_level)
      .field("x_bound", &LevelDetailManager::x_bound)
      .field("height", &LevelDetailManager::height)
      .field("width", &LevelDetailManager::width)
      .field("level_prefabs", &LevelDetailManager::level_prefabs)
      .field("player", &LevelDetailManager::player)
      .property<bool>("newlevel", [](const LevelDetailManager&) { return LevelDetailManager::newlevel; },
                      [](LevelDetailManager&, bool v) { LevelDetailManager::newlevel = v; })
      .op("Set_CameraSize", &LevelDetailManager::Set_CameraSize);
  Registry::global()
      .add<DrawLine>("DrawLine")
      .field("touch", &DrawLine::touch)
      .field("line", &DrawLine::line)
      .field("lineposition", &DrawLine::lineposition)
      .field("moving", &DrawLine::moving)
      .field("moveSpeed", &DrawLine::moveSpeed)
      .field("currentpostion", &DrawLine::currentpostion)
      .field("all_positions", &DrawLine::all_positions)
      .op("MoveCar", &DrawLine::MoveCar);

  // The level UI's buttons restart level play through these.
  level_ui::levelPlay().restartInPlace = [] { LevelDetailManager::newlevel = true; };
  level_ui::levelPlay().levelCount = [] {
    const LevelDetailManager* loader = LevelDetailManager::Current.get();
    return loader ? static_cast<int>(loader->level_prefabs.size()) : 0;
  };
  level_ui::levelPlay().restartTurns = [] {
    if (LineControlManager* seq = LineControlManager::Instance.get()) seq->startSequence("load");
  };
}
