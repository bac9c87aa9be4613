#include "menus/register_menus.h"

#include "menus/daily_calendar.h"
#include "menus/game_loader.h"
#include "menus/level_selection.h"
#include "menus/pack_list.h"
#include "menus/shop.h"
#include "menus/shop_manager.h"
#include "menus/ui_menu.h"
#include "menus/vibration_switch.h"

void registerMenuComponents() {
  GameLoader::bind();
  UiMenu::bind();
  PackList::bind();
  DailyCalendar::bind();
  LevelSelection::bind();
  Shop::bind();
  ShopManager::bind();
  VibrationSwitch::bind();
}
