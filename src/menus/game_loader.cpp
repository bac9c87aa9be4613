#include "menus/game_loader.h"

#include "engine/content/type_builder.h"
#include "engine/content/scenes.h"
#include "engine/time/time.h"

void GameLoader::update() {
  eng::Image* bar = fillbar.get();
  if (!bar) return;
  // The game time is summed in double precision from the fill placed in
  // the scene: adding fractions of a 32-bit fill falls short of 1 after
  // 300 frames of 1/60 s and would load one frame late. A frame time is a
  // float, so a sum within a few rounding steps of 5 s has reached it.
  if (!counting_) {
    elapsed_ = static_cast<double>(bar->fillAmount()) * kFillSeconds;
    counting_ = true;
  }
  elapsed_ += static_cast<double>(eng::Time::deltaTime());
  bool full = elapsed_ >= kFillSeconds - kSlackSeconds;
  bar->setFillAmount(full ? 1.f : static_cast<float>(elapsed_ / kFillSeconds));
  // Asked again every frame until the load happens; the last request of a
  // frame wins, so this is harmless.
  if (full) eng::Scenes::load("MAINMENU");
}

void GameLoader::bind() {
  eng::Registry::global().add<GameLoader>("GameLoader").field("fillbar", &GameLoader::fillbar);
}
