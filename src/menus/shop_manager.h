// The coin shop: offers of coins for rewarded videos. The ad controller's
// reward dispatch calls BuyCoins on the live instance; the balance then
// counts up on screen with two particle effects.
#pragma once
#include <string>

#include "ads/reward_codes.h"
#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "engine/time/sequence.h"
#include "engine/ui/text.h"
#include "progress/player.h"

class ShopManager : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  static eng::Ref<ShopManager> Instance;
  eng::Ref<eng::GameObject> exit_panel;
  eng::Ref<eng::Text> txt_coins;
  eng::Ref<eng::ParticleSystem> crackerCoins;
  eng::Ref<eng::ParticleSystem> upCoins;

  static constexpr int kRewardCode = RewardCodes::kShopCoins;
  static constexpr float kCountUpSeconds = 2.f;
  static constexpr int kCountUpStep = 5;

  void ShowRewardedVideo(int coins);
  void BuyCoins(int amount);
  void UpdateUI();
  void MainMenu();
  void GoBack();
  void Quit();
  void NoQuit();

  void awake() override;
  void start() override;
  void update() override;

 private:
  eng::Sequence ScoreUpdater(int displayscore);
  eng::Sequence playUpCoinsLater();
  void showCoins(int value);

  Player player;
};
