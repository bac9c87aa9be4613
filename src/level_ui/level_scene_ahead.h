// The level scene is likely to be opened next (a level button, the daily's
// Play, the endless run's button on screen): its pictures, and those of the
// pieces every level holds, are read ahead (eng::Scenes::expect).
#pragma once

namespace level_ui {

void expectLevelScene();

}  // namespace level_ui
