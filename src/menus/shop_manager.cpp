#include "menus/shop_manager.h"

#include "ads/google_admob_controller.h"
#include "ads/reward_codes.h"
#include "engine/app/application.h"
#include "engine/content/type_builder.h"
#include "engine/core/object.h"
#include "engine/content/scenes.h"
#include "engine/core/singleton.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/quit_confirmation.h"
#include "engine/ui/ui_tweens.h"
#include "menus/menu_sound.h"
#include "progress/saturating.h"
#include "progress/save_system.h"

eng::Ref<ShopManager> ShopManager::Instance;

void ShopManager::awake() { eng::claimSingleton(Instance, this); }

void ShopManager::showCoins(int value) {
  if (auto* t = txt_coins.get()) t->text = std::to_string(value);
}

void ShopManager::start() {
  player.LoadPLayer();
  showCoins(player.coins);
  menus::ApplySoundSetting();
  menus::PlayBackgroundMusic();
  if (auto* ads = GoogleAdMobController::Instance()) {
    ads->isBox = false;
    ads->RequestBannerAd();
  }
}

void ShopManager::update() {
  if (!eng::Input::backKeyDown()) return;
  eng::GameObject* panel = exit_panel.get();
  if (!panel) return;
  menus::PlayClick();
  eng::quit_confirmation::toggle(*panel, panel->activeSelf());
}

void ShopManager::ShowRewardedVideo(int coins) {
  GoogleAdMobController* ads = GoogleAdMobController::Instance();
  if (!ads) return;
  ads->CheckReward = kRewardCode;
  ads->rewardcoins = coins;
  ads->ShowRewardedAd();
}

void ShopManager::BuyCoins(int amount) {
  player.LoadPLayer();
  player.AddCoins(amount);
  SaveSystem::SavePlayer(player);
  player.LoadPLayer();
  // From the balance before the credit (the credit may have saturated).
  startSequence(ScoreUpdater(SaturatingAdd(player.coins, -amount)));
  if (auto* p = crackerCoins.get()) p->play();
  startSequence(playUpCoinsLater());
}

eng::Sequence ShopManager::playUpCoinsLater() {
  co_await eng::WaitSeconds{0.5};
  if (auto* p = upCoins.get()) p->play();
}

eng::Sequence ShopManager::ScoreUpdater(int displayscore) {
  float t = kCountUpSeconds;
  while (true) {
    if (displayscore < player.coins) {
      displayscore = SaturatingAdd(displayscore, kCountUpStep);
      showCoins(displayscore);
    }
    if (player.coins < displayscore) showCoins(player.coins);
    t -= eng::Time::deltaTime();
    co_await eng::WaitSeconds{0.00001};
    if (t < 0) break;
  }
  showCoins(player.coins);
}

void ShopManager::UpdateUI() {
  player.LoadPLayer();
  showCoins(player.coins);
}


void ShopManager::MainMenu() {
  eng::Scenes::load("MAINMENU");
  menus::PlayClick();
}

void ShopManager::GoBack() { MainMenu(); }

void ShopManager::Quit() { eng::quit_confirmation::quit(); }

void ShopManager::NoQuit() {
  menus::PlayClick();
  eng::quit_confirmation::close(exit_panel.get());
}

void ShopManager::bind() {
  eng::Registry::global()
      .add<ShopManager>("ShopManager")
      .field("exit_panel", &ShopManager::exit_panel)
      .field("txt_coins", &ShopManager::txt_coins)
      .field("crackerCoins", &ShopManager::crackerCoins)
      .field("upCoins", &ShopManager::upCoins)
      .op("ShowRewardedVideo", &ShopManager::ShowRewardedVideo)
      .op("BuyCoins", &ShopManager::BuyCoins)
      .op("UpdateUI", &ShopManager::UpdateUI)
      .op("MainMenu", &ShopManager::MainMenu)
      .op("GoBack", &ShopManager::GoBack)
      .op("Quit", &ShopManager::Quit)
      .op("NoQuit", &ShopManager::NoQuit);

  // An earned coin-shop video credits its coins.
  RewardCodes::handle(RewardCodes::kShopCoins, [](int rewardcoins) {
    ShopManager* shop = ShopManager::Instance.get();
    if (shop) shop->BuyCoins(rewardcoins);
    return shop != nullptr;
  });
}
