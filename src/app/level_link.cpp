#include "app/level_link.h"

#include "engine/app/application.h"
#include "engine/content/scenes.h"
#include "generator/level_code.h"
#include "level_ui/generated_play.h"
#include "level_ui/level_run.h"

namespace tintrail {

bool openLevelLink(const std::string& fragment) {
  if (fragment.empty()) return false;
  const generator::CodeReading reading = generator::readLevelCode(fragment);
  std::string why;
  if (!reading.recipe) {
    why = reading.message;
  } else if (!level_ui::GeneratedPlay::instance().start(*reading.recipe, &why)) {
    why = "That level cannot be made here (" + why + ").";
  } else {
    LevelRun::current().end();  // a level being played is left, as by its menu button
    eng::Scenes::load("LEVEL_PLAY");
    return true;
  }
  eng::App::showNotice(why);
  return false;
}

}  // namespace tintrail
