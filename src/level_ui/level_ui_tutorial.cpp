// Tutorial hints, pause, the back key with its quit confirmation, and quit.
#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/quit_confirmation.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "level_ui/level_run.h"
#include "level_ui/level_ui_manager.h"
#include "level_ui/ui_steps.h"

using level_ui::click;
using level_ui::setActive;

void LevelUiManager::OkTutorial() {
  eng::Prefs::setInt("tutorial", 1);
  setActive(tutorial, false);
  setActive(tutorial2, false);
  refreshShareButton();
}

void LevelUiManager::NextTutorial() {
  setActive(tutorial, false);
  setActive(tutorial2, true);
}

void LevelUiManager::DisbaleTutorial() { setActive(hand, false); }

void LevelUiManager::HideTutorialHints() {
  setActive(tutorial, false);
  setActive(tutorial2, false);
}

void LevelUiManager::ShowFirstHintIfNotDone() {
  if (eng::Prefs::getInt("tutorial") != 0) return;
  setActive(tutorial2, false);
  setActive(tutorial, true);
}

void LevelUiManager::Pause() {
  // Once the run is decided its panel comes, or has come: a pause then
  // would stand over it and take its touches.
  if (!LevelRun::current().playing()) return;
  eng::Time::setTimeScale(0.f);
  OkTutorial();
  setActive(pause_panel, true);
  eng::popIn(pause_panel.get(), true, eng::PopEnd::None);
}

void LevelUiManager::Resume() {
  eng::Time::setTimeScale(1.f);
  eng::popOut(pause_panel.get(), true);
}

void LevelUiManager::backKey() {
  if (!eng::Input::backKeyDown()) return;
  eng::GameObject* panel = exit_panel.get();
  bool open = panel && panel->activeInHierarchy();
  click();
  if (!open) OkTutorial();
  if (panel) eng::quit_confirmation::toggle(*panel, open);
  if (open) keepPaused();
}

bool LevelUiManager::isUp(const eng::Ref<eng::GameObject>& panel) {
  const eng::GameObject* o = panel.get();
  if (!o || !o->activeInHierarchy()) return false;
  const auto* g = o->getComponent<eng::CanvasGroup>();
  return !g || g->blocksRaycasts;
}

bool LevelUiManager::AnyPanelUp() const {
  for (const auto* p : {&fail_panel, &complete_panel, &gift_panel, &rate_panel, &pause_panel, &exit_panel, &ending_panel})
    if (isUp(*p)) return true;
  return false;
}

void LevelUiManager::closePause() {
  if (isUp(pause_panel)) eng::popOut(pause_panel.get(), true);
}

void LevelUiManager::keepPaused() {
  if (isUp(pause_panel)) eng::Time::setTimeScale(0.f);
}

void LevelUiManager::Quit() { eng::quit_confirmation::quit(); }

void LevelUiManager::NoQuit() {
  click();
  eng::quit_confirmation::close(exit_panel.get());
  keepPaused();
}
