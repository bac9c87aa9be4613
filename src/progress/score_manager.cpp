#include "progress/score_manager.h"

#include "engine/content/type_builder.h"
#include "engine/core/singleton.h"
#include "progress/saturating.h"
#include "progress/save_system.h"

eng::Ref<ScoreManager> ScoreManager::Instance;
std::function<void()> ScoreManager::coinDisplayRefresh;

void ScoreManager::awake() { eng::claimSingleton(Instance, this); }

void ScoreManager::AddCoin() {
  player.LoadPLayer();
  player.AddCoins(min_value);
  SaveSystem::SavePlayer(player);
  coins = SaturatingAdd(coins, min_value);
  if (coinDisplayRefresh) coinDisplayRefresh();
}

void ScoreManager::Add2xCoin() {
  player.LoadPLayer();
  player.AddCoins(coins);
  SaveSystem::SavePlayer(player);
  coins = SaturatingAdd(coins, coins);
  if (coinDisplayRefresh) coinDisplayRefresh();
}

void ScoreManager::bind() {
  eng::Registry::global()
      .add<ScoreManager>("ScoreManager")
      .field("coins", &ScoreManager::coins)
      .field("min_value", &ScoreManager::min_value)
      .field("max_value", &ScoreManager::max_value)
      .op("AddCoin", &ScoreManager::AddCoin)
      .op("Add2xCoin", &ScoreManager::Add2xCoin);
}
