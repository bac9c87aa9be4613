#include "level/register_level.h"

#include "level/ball_themes.h"
#include "level/contact_mark.h"
#include "level/draw_line.h"
#include "level/gate.h"
#include "level/gate_switch.h"
#include "level/level_detail_manager.h"
#include "level/level_manager.h"
#include "level/line_control_manager.h"
#include "level/line_drawer_ray.h"
#include "level/line_enabler.h"
#include "level/pack_tip.h"
#include "level/park_spot.h"
#include "level/speed_zone.h"
#include "level/sweeper.h"
#include "level/tutorial_hand.h"
#include "level/wall.h"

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
  Wall::bind();
  Sweeper::bind();
  SpeedZone::bind();
  Gate::bind();
  GateSwitch::bind();
  TutorialHand::bind();
  PackTip::bind();
}
