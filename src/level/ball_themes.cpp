#include "level/ball_themes.h"

#include "engine/core/objects.h"

eng::Ref<BallThemes> BallThemes::Instance;

void BallThemes::awake() {
  if (Instance) {
    eng::Objects::destroy(gameObject());
    return;
  }
  Instance = eng::Ref<BallThemes>(this);
}
