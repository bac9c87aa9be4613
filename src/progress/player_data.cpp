#include "progress/player_data.h"

PlayerData::PlayerData(const Player& player)
    : coins(player.coins),
      current_level(player.current_level),
      temp_level(player.temp_level),
      currentPlayer(player.currentPlayer),
      levelspassed(player.levelspassed),
      rateus(player.rateus),
      purchasedList(player.purchasedList) {}
