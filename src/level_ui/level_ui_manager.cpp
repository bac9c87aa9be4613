#include "level_ui/level_ui_manager.h"

// The level UI is not part of the level scene yet: Instace stays empty and
// level play skips every call. The operations below are its seam.
eng::Ref<LevelUiManager> LevelUiManager::Instace;

void LevelUiManager::UpdateUi() {}
void LevelUiManager::LevelComplete() {}
void LevelUiManager::LevelFail() {}
void LevelUiManager::ShowGiftPopUp() {}
void LevelUiManager::DisbaleTutorial() {}
void LevelUiManager::NextTutorial() {}
void LevelUiManager::Get2XCoins() {}
void LevelUiManager::GetGiftCoins2X() {}
