#include "level/ball_themes.h"

#include "engine/content/type_builder.h"
#include "engine/core/singleton.h"

eng::Ref<BallThemes> BallThemes::Instance;

void BallThemes::awake() { eng::claimSingleton(Instance, this); }

void BallThemes::bind() {
  eng::Registry::global().add<BallThemes>("BallThemes").field("themes", &BallThemes::themes);
}
