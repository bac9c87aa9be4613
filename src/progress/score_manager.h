// Counts the coins earned in the level being played; each award is credited
// to the save file at once.
#pragma once
#include "engine/core/component.h"
#include "progress/player.h"

class ScoreManager : public eng::Component {
 public:
  static eng::Ref<ScoreManager> Instance;
  int coins = 0;
  int min_value = 1;
  int max_value = 3;

  void AddCoin();
  void Add2xCoin();
  void awake() override;

 private:
  Player player;
};
