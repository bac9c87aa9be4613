#include "level/ball_themes.h"

#include "engine/core/singleton.h"

eng::Ref<BallThemes> BallThemes::Instance;

void BallThemes::awake() { eng::claimSingleton(Instance, this); }
