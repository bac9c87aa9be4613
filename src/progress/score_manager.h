// Counts the coins earned in the level being played; each award is credited
// to the save file at once.
#pragma once
#include <functional>

#include "engine/core/component.h"
#include "progress/player.h"

class ScoreManager : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  static eng::Ref<ScoreManager> Instance;
  int coins = 0;
  int min_value = 1;
  int max_value = 3;

  void AddCoin();
  void Add2xCoin();
  void awake() override;

  // Refreshes the level's coin display after each award. The level UI sits
  // above the score, so it sets this when its components are registered;
  // left empty, an award only counts.
  static std::function<void()> coinDisplayRefresh;

 private:
  Player player;
};
