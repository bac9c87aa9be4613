#include "hint/register_hint.h"

#include "hint/level_hint.h"

void registerHintComponents() { LevelHint::bind(); }
