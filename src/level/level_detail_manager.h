// The level scene's loader: clones the level the player record names under
// the holder, restarts the turn sequencer, and replaces the level in place
// when `newlevel` is raised. Set_CameraSize fits the camera to the ground.
#pragma once
#include <vector>

#include "engine/content/blueprint.h"
#include "engine/core/component.h"
#include "progress/player.h"

class LevelDetailManager : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  static bool newlevel;
  // The loader of the level scene on show (none outside it).
  static eng::Ref<LevelDetailManager> Current;
  eng::Ref<eng::GameObject> LevelDetails;
  eng::Ref<eng::GameObject> current_level;
  int temp_level = 0;
  float x_bound = 0;
  float height = 0;
  float width = 0;
  std::vector<eng::Template> level_prefabs;
  Player player;

  void Set_CameraSize();

  void awake() override;
  void update() override;

 private:
  // Reads temp_level from the record, keeping it within the templates.
  void takeLevelNumber();
  void cloneLevel();
};
