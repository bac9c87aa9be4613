#include "engine/render/sprite_renderer.h"
#include "engine/ui/scroll_rect.h"
#include "level/ball_themes.h"
#include "menu_fixture.h"
#include "menus/shop.h"

namespace menu_test {
namespace {

const char* kItems = "/Canvas/ShopPanel/Frame/Scroll/Content/Item ";

class SkinShop : public MenuScene {
 protected:
  void open(int coins, int currentPlayer = 0, std::vector<int32_t> owned = {0}) {
    writeSave(coins, 1, currentPlayer, std::move(owned));
    load("MAINMENU");
    run(1.f);
    press("/Canvas/ShopBtn");
    ASSERT_TRUE(shown("/Canvas/ShopPanel"));
  }
  std::string item(int i, const std::string& child = "") const {
    return kItems + std::to_string(i) + (child.empty() ? "" : "/" + child);
  }
  std::string state(int i) const { return shown(item(i, "State")) ? text(item(i, "State")) : "<hidden>"; }
  std::string frame(int i) const {
    auto* img = h.comp<eng::Image>(item(i));
    return img && img->sprite ? img->sprite->image : "";
  }
  bool forSale(int i) const { return shown(item(i, "Buy")) && shown(item(i, "Price")) && !shown(item(i, "State")); }
  // Items below the view are scrolled up to before they are pressed.
  void pressIn(int i, const std::string& child) {
    auto* scroll = h.comp<eng::ScrollRect>("/Canvas/ShopPanel/Frame/Scroll");
    scroll->layout();
    scroll->setScrollOffset(std::max(0, i - 1) * 224.f);
    h.step();
    press(item(i, child));
  }
};

TEST_F(SkinShop, ListsTheSkinTableInOrderWithSkinZeroSelected) {
  open(0);
  auto* shop = h.comp<Shop>("/Shop");
  ASSERT_EQ(shop->ShopItemsList.size(), 8u);
  // The level scene's skin table has the same skins in the same order.
  h.engine->scenes.loadNow("LEVEL_PLAY");
  auto& themes = BallThemes::Instance->themes;
  ASSERT_EQ(themes.size(), 8u);
  for (size_t k = 0; k < themes.size(); ++k)
    EXPECT_EQ(themes[k].Red->image, "sprites/balls/skin" + std::to_string(k) + "_red.png");
  load("MAINMENU");
  run(1.f);
  press("/Canvas/ShopBtn");
  shop = h.comp<Shop>("/Shop");
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(h.comp<eng::Image>(item(k, "Select"))->sprite->image, "sprites/skins/skin" + std::to_string(k) + "_icon.png");
    EXPECT_EQ(text(item(k, "Price/Text")), std::to_string(shop->ShopItemsList[size_t(k)].Price));
    if (k > 0) {
      EXPECT_GT(shop->ShopItemsList[size_t(k)].Price, shop->ShopItemsList[size_t(k - 1)].Price) << k;
      EXPECT_TRUE(forSale(k)) << k;
      EXPECT_EQ(frame(k), "sprites/ui/item_box.png");
    }
  }
  EXPECT_EQ(state(0), "SELECTED");
  EXPECT_EQ(frame(0), "sprites/ui/item_box_selected.png");
}

TEST_F(SkinShop, BuyingWithEnoughCoinsOwnsTheSkinWithoutSelectingIt) {
  const int price = 40;  // skin 3
  for (int extra : {0, 17}) {
    SCOPED_TRACE(extra);
    open(price + extra);
    ASSERT_EQ(h.comp<Shop>("/Shop")->ShopItemsList[3].Price, price);
    pressIn(3, "Buy");
    Player p = saved();
    EXPECT_EQ(p.coins, extra);
    EXPECT_EQ(*p.purchasedList, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(p.currentPlayer, 0);
    EXPECT_EQ(text("/Canvas/ShopPanel/Frame/CoinBox/Coins"), std::to_string(extra));
    EXPECT_EQ(text("/Canvas/CoinBox/Coins"), std::to_string(extra));
    EXPECT_EQ(state(3), "PURCHASED");
    EXPECT_FALSE(shown(item(3, "Buy")));
    EXPECT_FALSE(shown(item(3, "Price")));
    EXPECT_EQ(state(0), "SELECTED");
    EXPECT_FALSE(shown("/Canvas/NoCoinsPanel"));
  }
}

TEST_F(SkinShop, TooFewCoinsPopsInTheNoCoinsPanelAndSavesNothing) {
  open(39);
  std::string before = saveBytes();
  pressIn(3, "Buy");
  EXPECT_TRUE(shown("/Canvas/NoCoinsPanel"));
  EXPECT_EQ(saveBytes(), before);
  EXPECT_TRUE(forSale(3));
  run(0.6f);
  press("/Canvas/NoCoinsPanel/Frame/Ok");
  run(0.6f);
  EXPECT_FALSE(shown("/Canvas/NoCoinsPanel"));
}

TEST_F(SkinShop, SelectingAnOwnedSkinIsWornInTheNextLevel) {
  open(0, 0, {0, 3});
  EXPECT_EQ(state(3), "PURCHASED");
  std::string before = saveBytes();
  pressIn(2, "Select");  // not owned: nothing happens
  EXPECT_EQ(saveBytes(), before);
  EXPECT_EQ(state(0), "SELECTED");
  pressIn(3, "Select");
  EXPECT_EQ(saved().currentPlayer, 3);
  EXPECT_EQ(state(3), "SELECTED");
  EXPECT_EQ(frame(3), "sprites/ui/item_box_selected.png");
  EXPECT_EQ(state(0), "PURCHASED");
  EXPECT_EQ(frame(0), "sprites/ui/item_box.png");
  press("/Canvas/ShopPanel/Close");
  EXPECT_FALSE(shown("/Canvas/ShopPanel"));

  h.engine->scenes.loadNow("LEVEL_PLAY");
  run(1.f);
  auto balls = h.engine->world.findWithTag("car");
  ASSERT_FALSE(balls.empty());
  EXPECT_EQ(balls[0]->getComponent<eng::SpriteRenderer>()->sprite->image, "sprites/balls/skin3_red.png");
}

TEST_F(SkinShop, InvalidSkinIndicesInTheRecordAreSkippedAndMended) {
  struct Case {
    int currentPlayer;
    std::vector<int32_t> owned;
    int selected;
    std::vector<int> ownedShown;
  };
  const Case cases[] = {
      {12, {0, 2}, 0, {0, 2}},           // selected skin beyond the table
      {-1, {0, 99, -4, 5}, 0, {0, 5}},   // garbage owned entries
      {4, {0, 1}, 0, {0, 1}},            // selected but never owned
      {3, {3}, 3, {0, 3}},               // skin 0 is owned even when unlisted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentPlayer);
    open(0, c.currentPlayer, c.owned);
    Player p = saved();
    EXPECT_EQ(p.currentPlayer, c.selected);
    EXPECT_EQ(*p.purchasedList, c.owned);  // kept for a larger skin table
    for (int k = 0; k < 8; ++k) {
      bool owned = std::find(c.ownedShown.begin(), c.ownedShown.end(), k) != c.ownedShown.end();
      EXPECT_EQ(state(k), k == c.selected ? "SELECTED" : owned ? "PURCHASED" : "<hidden>") << k;
    }
  }
  // Skin 0 can be selected back even when the record never listed it.
  pressIn(0, "Select");
  EXPECT_EQ(saved().currentPlayer, 0);
}

TEST_F(SkinShop, PricesNeverDriveTheBalanceNegative) {
  struct Case {
    int coins, price;
    bool bought;
    int after;
  };
  const Case cases[] = {{5, 5, true, 0}, {4, 5, false, 4}, {-20, 0, false, -20},
                        {7, -100, true, 7}, {2147483647, 2147483647, true, 0}, {-2147483647 - 1, 1, false, -2147483647 - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " for " + std::to_string(c.price));
    h.engine->world.clearScene();
    writeSave(c.coins, 1, 0, {0});
    h.build(R"({"name":"T","objects":[
      {"name":"List"},{"name":"NoCoins","active":false,"components":[{"type":"CanvasGroup","alpha":0}]},
      {"name":"Shop","components":[{"type":"Shop","ShopItemsList":[{"Price":0},{"Price":)" +
            std::to_string(c.price) + R"(}],"ShopScrollView":"/List","nocoins_panel":"/NoCoins",
       "ItemTemplate":{"name":"I","children":[{"name":"S","components":[{"type":"Button"},{"type":"Image"}]},
          {"name":"B","components":[{"type":"Button"}]},{"name":"P","components":[{"type":"Button"}],
           "children":[{"name":"T","components":[{"type":"Text"}]}]},{"name":"X","active":false,"components":[{"type":"Text"}]}]}}]}]})");
    h.step();
    h.at("/List")->child(1)->child(1)->getComponent<eng::Button>()->click();
    Player p = saved();
    EXPECT_EQ(p.coins, c.after);
    EXPECT_EQ(p.purchasedList->size(), c.bought ? 2u : 1u);
    EXPECT_EQ(shown("/NoCoins"), !c.bought);
  }
}

TEST_F(SkinShop, GetCoinsLeadsToTheCoinShop) {
  open(0);
  press("/Canvas/ShopPanel/Frame/GetCoins");
  EXPECT_EQ(scene(), "SHOP");
}

}  // namespace
}  // namespace menu_test
