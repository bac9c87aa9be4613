#include "engine/render/particle_system.h"
#include "menu_fixture.h"
#include "menus/shop_manager.h"

namespace menu_test {
namespace {

class CoinShop : public MenuScene {
 protected:
  ShopManager* enter(int coins) {
    writeSave(coins, 1, 0, {0});
    load("SHOP");
    return h.comp<ShopManager>("/ShopManager");
  }
  // The reward arrives the way the ad controller delivers it: posted to the
  // main thread and run at the start of the next frame.
  void reward(ShopManager* shop, int amount) {
    h.engine->executor.post([shop, amount] { shop->BuyCoins(amount); });
    h.step();
  }
  std::string shownCoins() const { return text("/Canvas/CoinBox/Coins"); }
  // The text after each of the next frames.
  std::vector<std::string> climb(int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      h.step();
      out.push_back(shownCoins());
    }
    return out;
  }
};

TEST_F(CoinShop, ShowsTheBalanceAndAppliesTheSoundSetting) {
  eng::Prefs::setInt("sound", 1);
  enter(77);
  EXPECT_EQ(shownCoins(), "77");
  EXPECT_EQ(eng::AudioListener::volume(), 0.f);
}

TEST_F(CoinShop, CreditIsSavedAtOnceAndCountsUpFiveAFrame) {
  ShopManager* shop = enter(40);
  reward(shop, 100);
  EXPECT_EQ(saved().coins, 140);
  EXPECT_EQ(shownCoins(), "45");  // the first step runs at once
  auto seen = climb(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"50", "55", "60"}));
  run(2.f);
  EXPECT_EQ(shownCoins(), "140");
}

TEST_F(CoinShop, CountUpNeverShowsMoreThanTheNewBalance) {
  ShopManager* shop = enter(40);
  reward(shop, 7);
  EXPECT_EQ(shownCoins(), "45");
  EXPECT_EQ(climb(1), std::vector<std::string>{"47"});
  run(2.5f);
  EXPECT_EQ(shownCoins(), "47");
}

TEST_F(CoinShop, ZeroAndLargeCreditsShowTheBalanceWhenTheTwoSecondsEnd) {
  ShopManager* shop = enter(40);
  reward(shop, 0);
  run(1.9f);
  EXPECT_EQ(shownCoins(), "40");
  reward(shop, 5000);
  run(1.9f);
  EXPECT_LT(std::stoi(shownCoins()), 5040);  // still climbing
  run(0.3f);
  EXPECT_EQ(shownCoins(), "5040");
  EXPECT_EQ(saved().coins, 5040);
}

TEST_F(CoinShop, CreditsSaturateAtTheTopOfTheRange) {
  ShopManager* shop = enter(2147483647 - 3);
  reward(shop, 100);
  EXPECT_EQ(saved().coins, 2147483647);
  run(2.2f);
  EXPECT_EQ(shownCoins(), "2147483647");
}

TEST_F(CoinShop, SecondEffectStartsHalfASecondAfterTheFirst) {
  ShopManager* shop = enter(0);
  auto* cracker = h.comp<eng::ParticleSystem>("/CrackerCoins");
  auto* up = h.comp<eng::ParticleSystem>("/UpCoins");
  reward(shop, 50);
  EXPECT_TRUE(cracker->isPlaying());
  EXPECT_FALSE(up->isPlaying());
  run(0.45f);
  EXPECT_FALSE(up->isPlaying());
  run(0.1f);
  EXPECT_TRUE(up->isPlaying());
}

TEST_F(CoinShop, OffersWithoutAnAdControllerCreditNothing) {
  enter(40);
  run(1.f);
  std::string before = saveBytes();
  for (const char* offer : {"/Canvas/Offer50/Watch", "/Canvas/Offer100/Watch", "/Canvas/Offer250/Watch"}) {
    press(offer);
    run(0.5f);
  }
  EXPECT_EQ(saveBytes(), before);
  EXPECT_EQ(shownCoins(), "40");
}

TEST_F(CoinShop, MenuAndBackReturnToTheMainMenu) {
  for (const char* control : {"/Canvas/MenuBtn", "/Canvas/BackBtn"}) {
    enter(0);
    press(control);
    EXPECT_EQ(scene(), "MAINMENU");
  }
}

TEST_F(CoinShop, OneLiveCoinShopAtATime) {
  enter(0);
  ShopManager* first = ShopManager::Instance.get();
  ASSERT_NE(first, nullptr);
  h.build(R"({"name":"T","objects":[{"name":"Copy","components":[{"type":"ShopManager"}]}]})");
  h.step();
  EXPECT_EQ(ShopManager::Instance.get(), first);
  EXPECT_EQ(h.at("/Copy"), nullptr);
}

}  // namespace
}  // namespace menu_test
