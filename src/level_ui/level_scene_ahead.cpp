#include "level_ui/level_scene_ahead.h"

#include <string>
#include <vector>

#include <cctype>

#include "engine/content/scenes.h"
#include "progress/player.h"
#include "solver/level_model.h"

namespace level_ui {

namespace {
std::string lower(std::string s) {
  for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}
}  // namespace

void expectLevelScene() {
  // A level's own file places these (levels.md), and a spot of each colour
  // it holds; the rest are the scene's. Of the balls' skins (the scene's
  // BallThemes) only the player's is drawn: its pictures, as the content
  // names them; a name that no longer matches is only not read ahead.
  std::vector<std::string> also = {"prefabs/ground.json", "prefabs/ball.json", "prefabs/spot.json", "prefabs/coin.json"};
  Player player;
  player.LoadPLayer();
  for (int c = 0; c < tintrail::solver::kColorCount; ++c) {
    const auto color = static_cast<tintrail::solver::CarColor>(c);
    also.push_back(tintrail::solver::spotSprite(color));
    also.push_back("sprites/balls/skin" + std::to_string(player.currentPlayer) + "_" +
                   lower(tintrail::solver::colorName(color)) + ".png");
  }
  eng::Scenes::expect("LEVEL_PLAY", also);
}

}  // namespace level_ui
