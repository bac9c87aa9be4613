// The snapshot of a Player that the save file holds: the same seven fields
// in the same order. The list is shared with the Player, not copied.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "progress/player.h"

class PlayerData {
 public:
  explicit PlayerData(const Player& player);

  int32_t coins;
  int32_t current_level;
  int32_t temp_level;
  int32_t currentPlayer;
  int32_t levelspassed;
  int32_t rateus;
  std::shared_ptr<std::vector<int32_t>> purchasedList;
};
