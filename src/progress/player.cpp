#include "progress/player.h"

#include "progress/saturating.h"
#include "progress/save_system.h"

Player Player::Default() {
  Player p;
  p.coins = 0;
  p.current_level = 1;
  p.temp_level = 1;
  p.currentPlayer = 0;
  p.levelspassed = 0;
  p.rateus = 0;
  p.purchasedList = std::make_shared<std::vector<int32_t>>(1, 0);  // skin 0 is owned from the start
  return p;
}

void Player::LoadPLayer() {
  std::optional<PlayerData> d = SaveSystem::LoadPlayer();
  if (!d) {
    // Not expected (a load gives the file's record or the one held in
    // memory); the game goes on with what this Player holds, or the defaults.
    if (!purchasedList) *this = Default();
    return;
  }
  coins = d->coins;
  current_level = d->current_level;
  temp_level = d->temp_level;
  currentPlayer = d->currentPlayer;
  levelspassed = d->levelspassed;
  rateus = d->rateus;
  purchasedList = d->purchasedList;
}

void Player::SavePlayer() { SaveSystem::SavePlayer(*this); }

void Player::AddCoins(int32_t amount) { coins = SaturatingAdd(coins, amount); }
void Player::AddLevelsPassed(int32_t amount) { levelspassed = SaturatingAdd(levelspassed, amount); }
void Player::AddRateUs(int32_t amount) { rateus = SaturatingAdd(rateus, amount); }
