#include "level_ui/level_scene_ahead.h"

#include <string>
#include <vector>

#include "engine/content/scenes.h"
#include "solver/level_model.h"

namespace level_ui {

void expectLevelScene() {
  // A level's own file places these (levels.md), and a spot of each colour
  // it holds; the rest are the scene's.
  std::vector<std::string> also = {"prefabs/ground.json", "prefabs/ball.json", "prefabs/spot.json", "prefabs/coin.json"};
  for (int c = 0; c < tintrail::solver::kColorCount; ++c)
    also.push_back(tintrail::solver::spotSprite(static_cast<tintrail::solver::CarColor>(c)));
  eng::Scenes::expect("LEVEL_PLAY", also);
}

}  // namespace level_ui
