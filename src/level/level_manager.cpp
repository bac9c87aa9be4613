#include "level/level_manager.h"

#include "engine/content/type_builder.h"
#include "engine/content/objects.h"
#include "level/park_spot.h"
#include "level_ui/level_ui_manager.h"

void LevelManager::findSpots() {
  parkspots.clear();
  for (auto* o : eng::Objects::findWithTag("park")) parkspots.emplace_back(o);
}

bool LevelManager::CheckLevel() {
  parkedspots = 0;
  findSpots();
  for (auto& s : parkspots) {
    auto* spot = s ? s->getComponent<ParkSpot>() : nullptr;
    if (spot && spot->isParked) {
      ++parkedspots;
      if (parkedspots == static_cast<int>(parkspots.size())) return true;
    }
  }
  return false;
}

void LevelManager::start() {
  findSpots();
  if (auto* ui = LevelUiManager::Instace.get()) ui->UpdateUi();
}

void LevelManager::bind() {
  eng::Registry::global()
      .add<LevelManager>("LevelManager")
      .field("parkspots", &LevelManager::parkspots)
      .field("parkedspots", &LevelManager::parkedspots)
      .op("CheckLevel", &LevelManager::CheckLevel);
}
