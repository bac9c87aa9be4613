// Registers the level-play components (and the sound manager and coin
// counter the level scene holds).
#pragma once
void registerLevelComponents();
