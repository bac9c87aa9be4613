#include "progress/register_progress.h"

#include "engine/core/registry.h"
#include "progress/save_notice.h"
#include "progress/score_manager.h"

void registerProgressComponents() {
  eng::Registry::global()
      .add<SaveNotice>("SaveNotice")
      .field("notice", &SaveNotice::notice)
      .field("seconds", &SaveNotice::seconds);
  eng::Registry::global()
      .add<ScoreManager>("ScoreManager")
      .field("coins", &ScoreManager::coins)
      .field("min_value", &ScoreManager::min_value)
      .field("max_value", &ScoreManager::max_value)
      .op("AddCoin", &ScoreManager::AddCoin)
      .op("Add2xCoin", &ScoreManager::Add2xCoin);
}
