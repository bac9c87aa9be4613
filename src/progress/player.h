// The player's progress as one component holds it in memory.
//
// Each component owns its own Player, calls LoadPLayer before it reads a
// field and saves right after it changes one: the save file is the only
// shared truth. A Player that was only constructed holds zeros and no list.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class Player {
 public:
  int32_t coins = 0;
  int32_t current_level = 0;
  int32_t temp_level = 0;
  int32_t currentPlayer = 0;
  int32_t levelspassed = 0;
  int32_t rateus = 0;
  std::shared_ptr<std::vector<int32_t>> purchasedList;  // none until loaded

  // Reads the save file and takes all seven fields, the list by reference.
  void LoadPLayer();
  // Writes this record to the save file.
  void SavePlayer();

  // Counter changes that saturate at the 32-bit limits (a negative amount
  // subtracts). Used for coins (pick-ups, doubling, gifts, purchases,
  // rewards) and the levelspassed / rateus counters raised per level.
  void AddCoins(int32_t amount);
  void AddLevelsPassed(int32_t amount);
  void AddRateUs(int32_t amount);

  // The record of a newly created save file.
  static Player Default();
};
