#include "level_ui/register_level_ui.h"

#include "level_ui/clear_of_marks.h"
#include "level_ui/level_ui_manager.h"
#include "level_ui/sfx_manager.h"
#include "level_ui/star_row.h"

void registerLevelUiComponents() {
  ClearOfMarks::bind();
  LevelUiManager::bind();
  SFXManager::bind();
  StarRow::bind();
}
