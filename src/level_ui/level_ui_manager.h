// The level scene's UI: panels and flow around the puzzle. Level play
// reaches it only through Instace and skips every call while it is absent.
#pragma once
#include "engine/core/component.h"

class LevelUiManager : public eng::Component {
 public:
  static eng::Ref<LevelUiManager> Instace;

  void UpdateUi();
  void LevelComplete();
  void LevelFail();
  void ShowGiftPopUp();
  void DisbaleTutorial();
  void NextTutorial();
  // Rewards of the double-coin videos, dispatched by the ad controller.
  void Get2XCoins();
  void GetGiftCoins2X();
};
