// The level rules checked when a level file is read: a level that a player
// could never finish (a ball without its spot, two spots of one colour,
// things off the ground, overlapping balls, ...) is refused as content, with
// the file and the reason.
#pragma once
#include "engine/content/content_loader.h"

void addLevelRulesCheck(eng::ContentLoader& loader);
