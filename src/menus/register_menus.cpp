#include "menus/register_menus.h"

#include "ads/reward_codes.h"
#include "engine/core/registry.h"
#include "menus/game_loader.h"
#include "menus/level_selection.h"
#include "menus/shop.h"
#include "menus/shop_manager.h"
#include "menus/ui_menu.h"

void registerMenuComponents() {
  using eng::Registry;
  Registry::global().add<GameLoader>("GameLoader").field("fillbar", &GameLoader::fillbar);
  Registry::global()
      .add<UiMenu>("UiMenu")
      .field("txt_coins", &UiMenu::txt_coins)
      .field("btn_off", &UiMenu::btn_off)
      .field("btn_on", &UiMenu::btn_on)
      .field("exit_panel", &UiMenu::exit_panel)
      .field("rate_panel", &UiMenu::rate_panel)
      .field("nocoins_panel", &UiMenu::nocoins_panel)
      .field("SoundOn", &UiMenu::SoundOn)
      .field("title", &UiMenu::title)
      .field("play_btn", &UiMenu::play_btn)
      .field("moregames_btn", &UiMenu::moregames_btn)
      .field("shop_btn", &UiMenu::shop_btn)
      .op("Play", &UiMenu::Play)
      .op("MoreGames", &UiMenu::MoreGames)
      .op("Share", &UiMenu::Share)
      .op("RateUS", &UiMenu::RateUS)
      .op("RateYES", &UiMenu::RateYES)
      .op("RateNO", &UiMenu::RateNO)
      .op("RateLater", &UiMenu::RateLater)
      .op("GoToShop", &UiMenu::GoToShop)
      .op("NoThanks", &UiMenu::NoThanks)
      .op("SoundOFF", &UiMenu::SoundOFF)
      .op("SoundON", &UiMenu::SoundON)
      .op("Quit", &UiMenu::Quit)
      .op("NoQuit", &UiMenu::NoQuit);
  Registry::global()
      .add<LevelSelection>("LevelSelection")
      .field("buttons", &LevelSelection::buttons)
      .field("level_panels", &LevelSelection::level_panels)
      .field("btn_left", &LevelSelection::btn_left)
      .field("btn_right", &LevelSelection::btn_right)
      .field("current_panel", &LevelSelection::current_panel)
      .field("backbtn", &LevelSelection::backbtn)
      .field("leveltxt", &LevelSelection::leveltxt)
      .field("exit_panel", &LevelSelection::exit_panel)
      .field("loading_panel", &LevelSelection::loading_panel)
      .field("fillbar", &LevelSelection::fillbar)
      .op("Play", &LevelSelection::Play)
      .op("Menu", &LevelSelection::Menu)
      .op("GoRight", &LevelSelection::GoRight)
      .op("GoLeft", &LevelSelection::GoLeft)
      .op("Quit", &LevelSelection::Quit)
      .op("NoQuit", &LevelSelection::NoQuit);
  Registry::global()
      .add<Shop>("Shop")
      .field("ShopItemsList", &Shop::ShopItemsList)
      .field("ItemTemplate", &Shop::ItemTemplate)
      .field("shopPanel", &Shop::shopPanel)
      .field("nocoins_panel", &Shop::nocoins_panel)
      .field("g", &Shop::g)
      .field("ShopScrollView", &Shop::ShopScrollView)
      .field("buyBtn", &Shop::buyBtn)
      .field("SelectBtn", &Shop::SelectBtn)
      .field("videoBtn", &Shop::videoBtn)
      .field("item_text", &Shop::item_text)
      .field("txt_coins", &Shop::txt_coins)
      .field("txt_coins_home", &Shop::txt_coins_home)
      .field("select_box", &Shop::select_box)
      .field("normal_box", &Shop::normal_box)
      .field("temp_list", &Shop::temp_list)
      .field("len", &Shop::len)
      .op("OpenShop", &Shop::OpenShop)
      .op("CloseShop", &Shop::CloseShop)
      .op("buyCoins", &Shop::buyCoins);
  Registry::global()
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

  // An earned coin-shop video credits its coins (reward code 2).
  RewardCodes::handle(2, [](int rewardcoins) {
    if (ShopManager* shop = ShopManager::Instance.get()) shop->BuyCoins(rewardcoins);
  });
}
