#include "menus/game_loader.h"

#include "engine/core/scenes.h"
#include "engine/time/time.h"

void GameLoader::update() {
  eng::Image* bar = fillbar.get();
  if (!bar) return;
  bar->setFillAmount(bar->fillAmount() + eng::Time::deltaTime() / kFillSeconds);
  // Asked again every frame until the load happens; the last request of a
  // frame wins, so this is harmless.
  if (bar->fillAmount() >= 1.f) eng::Scenes::load("MAINMENU");
}
