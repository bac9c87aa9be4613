#include "engine/ui/quit_confirmation.h"

#include "engine/app/application.h"
#include "engine/time/time.h"
#include "engine/ui/ui_tweens.h"

namespace eng::quit_confirmation {

bool toggle(GameObject& panel, bool open) {
  if (open) {
    close(&panel);
    return false;
  }
  popIn(&panel, true, PopEnd::SetTimeScaleZero);
  return true;
}

void close(GameObject* panel) {
  Time::setTimeScale(1.f);
  popOut(panel, true, PopEnd::Deactivate);
}

void quit() {
  Time::setTimeScale(1.f);
  App::quit();
}

}  // namespace eng::quit_confirmation
