// The level scene's loader: clones the level the player record names under
// the holder, restarts the turn sequencer, and replaces the level in place
// when `newlevel` is raised. Set_CameraSize fits the camera to the ground.
#pragma once
#include <vector>

#include "engine/content/blueprint.h"
#include "engine/content/template_list.h"
#include "engine/core/component.h"
#include "progress/pack_counters.h"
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
  eng::TemplateList level_prefabs;  // the first pack's levels, each read when first played
  Player player;

  // Levels handed in from memory instead of a pack's (generated ones, built
  // with eng::parseObject from their JSON): while not empty, the loader
  // plays level temp_level of this list, temp_level being the counter of
  // the pack the progress book names as played. Main thread only.
  static eng::TemplateList suppliedLevels;

  // The levels being played: the supplied ones, else the pack's (the
  // scene's level_prefabs for the first pack, its folder's files for any
  // other, listed once per pack; a level is read when first played).
  const eng::TemplateList& levels();

  void Set_CameraSize();

  void awake() override;
  void update() override;

 private:
  // Reads temp_level from the record, keeping it within the templates.
  void takeLevelNumber();
  void cloneLevel();
  // Makes the generated level that comes next where no thread does.
  void makeAheadWhileWaiting();
  static constexpr int kMakeAheadFrame = 3;  // frames after the clone: the level is on screen
  int framesShown_ = 0;

  PackCounters counters;        // of the pack being played
  std::string packLevelsOf_;    // the pack whose files packLevels_ holds
  eng::TemplateList packLevels_;
};
