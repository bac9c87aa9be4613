#include "level/register_level.h"

#include "level/ball_themes.h"
#include "level/contact_mark.h"
#include "level/draw_line.h"
#include "level/level_detail_manager.h"
#include "level/level_manager.h"
#include "level/line_control_manager.h"
#include "level/line_drawer_ray.h"
#include "level/line_enabler.h"
#include "level/park_spot.h"

void registerLevelComponents() {
  BallThemes::bind();
  LineDrawerRay::bind();
  LineControlManager::bind();
  LineEnabler::bind();
  ContactMark::bind();
  ParkSpot::bind();
  LevelManager::bind();
  LevelDetailManager::bind();
  DrawLine::bind();
}
