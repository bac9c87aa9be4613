#include <array>

#include "settings/settings.h"
#include "ui_fixture.h"

namespace level_ui_test {
namespace {

TEST_F(LevelUi, GiftIsDrawnShownDoubledAndCollected) {
  edit([](Player& p) {
    p.coins = 20;
    p.levelspassed = 4;
  });
  build();
  h->step();
  ui()->ShowGiftPopUp();
  int gift = uiField("giftcoins").get<int>();
  EXPECT_GE(gift, 10);
  EXPECT_LE(gift, 69);
  EXPECT_EQ(text("/Canvas/GiftPanel/Frame/txt_gift_coins"), "+ " + std::to_string(gift));
  EXPECT_EQ(text("/Canvas/GiftPanel/Frame/txt_gift_totalcoins"), "20");
  // The win is saved as the gift shows; the gift counter waits for Collect.
  Player won = saved();
  EXPECT_EQ((std::array{won.temp_level, won.current_level, won.levelspassed, won.coins}), (std::array{2, 2, 4, 20}));
  run(0.6);
  EXPECT_EQ(alpha("/Canvas/GiftPanel"), 1.f);
  EXPECT_EQ(timeScale(), 1.f);  // the level keeps running behind the gift
  EXPECT_FALSE(shown("/Canvas/CompletePanel"));

  ui()->GetGiftCoins2X();
  EXPECT_EQ(text("/Canvas/GiftPanel/Frame/txt_gift_coins"), "+" + std::to_string(2 * gift));
  EXPECT_FALSE(shown("/Canvas/GiftPanel/Frame/btn_gift2x"));
  EXPECT_EQ(saved().coins, 20);  // nothing credited before collecting

  ui()->GetGiftCoins();
  Player p = saved();
  EXPECT_EQ(p.coins, 20 + 2 * gift);
  EXPECT_EQ(p.levelspassed, 0);
  EXPECT_EQ(p.temp_level, 2);  // the win, counted once
  EXPECT_EQ(uiField("giftcoins"), 0);
  EXPECT_TRUE(at("/CoinFx")->getComponent<eng::ParticleSystem>()->isPlaying());
  // A second tap while the panel fades out pays nothing and wins nothing.
  ui()->GetGiftCoins();
  EXPECT_EQ(saved().coins, 20 + 2 * gift);
  EXPECT_EQ(saved().temp_level, 2);
  run(0.6);
  EXPECT_FALSE(shown("/Canvas/GiftPanel"));
  run(1.5);
  EXPECT_TRUE(shown("/Canvas/CompletePanel"));
  EXPECT_EQ(text("/Canvas/CompletePanel/Frame/slider_text"), "00/05");
  // The count-up started from the balance before the gift.
  EXPECT_EQ(text("/Canvas/CompletePanel/Frame/total_coins"), std::to_string(20 + 2 * gift));
}

TEST_F(LevelUi, GiftAmountFollowsTheRunSeed) {
  auto draw = [&](uint64_t seed) {
    restart();  // a new start puts the seed back: the run's seed is set after it
    eng::App::seed(seed);
    h->step();
    ui()->ShowGiftPopUp();
    return uiField("giftcoins").get<int>();
  };
  int first = draw(7);
  EXPECT_EQ(draw(7), first);
}

TEST_F(LevelUi, GiftCreditSaturates) {
  edit([](Player& p) { p.coins = 2147483640; });
  build();
  h->step();
  ui()->ShowGiftPopUp();
  ui()->GetGiftCoins();
  EXPECT_EQ(saved().coins, 2147483647);
}

TEST_F(LevelUi, DoubleCoinsCreditsTheLevelCoinsAgain) {
  edit([](Player& p) { p.coins = 6; });
  build();
  h->step();
  ScoreManager::Instance->coins = 6;
  at("/Canvas/CompletePanel/Frame/btn_complete_2x")->setActive(true);
  ui()->Get2XCoins();
  EXPECT_EQ(saved().coins, 12);
  EXPECT_EQ(text("/Canvas/CoinText"), "12");
  EXPECT_FALSE(shown("/Canvas/CompletePanel/Frame/btn_complete_2x"));
}

TEST_F(LevelUi, RatePromptComesWithTheWinPanel) {
  struct Case {
    int rateus;
    int ratePref;
    bool prompt;
  };
  const Case cases[] = {{5, 0, true}, {4, 0, false}, {5, 1, false}, {40, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rateus " + std::to_string(c.rateus) + " rate " + std::to_string(c.ratePref));
    edit([&](Player& p) { p.rateus = c.rateus; });
    eng::Prefs::setInt("rate", c.ratePref);
    restart();
    h->step();
    ui()->LevelComplete();
    run(0.95);
    EXPECT_FALSE(shown("/Canvas/RatePanel"));
    run(0.1);
    EXPECT_TRUE(shown("/Canvas/CompletePanel"));
    EXPECT_EQ(shown("/Canvas/RatePanel"), c.prompt);
  }
}

TEST_F(LevelUi, RateAnswers) {
  build();
  h->step();
  struct Case {
    const char* op;
    int rateAfter;
    int rateusAfter;
    bool opensStore;
  };
  const Case cases[] = {{"RateLater", 0, -1, false}, {"RateNO", 1, 5, false}, {"RateYES", 1, 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    eng::Prefs::setInt("rate", 0);
    edit([](Player& p) { p.rateus = 5; });
    testing_support::resetProcessState();
    ui()->ShowRatePopUp();
    run(0.6);
    ui()->type()->op(c.op)->call(*ui(), 0);
    EXPECT_EQ(eng::Prefs::getInt("rate"), c.rateAfter);
    EXPECT_EQ(saved().rateus, c.rateusAfter);
    if (c.opensStore) {
      ASSERT_EQ(eng::App::openedUrls().size(), 1u);
      EXPECT_EQ(eng::App::openedUrls()[0], tintrail::storePageUrl());
    } else {
      EXPECT_TRUE(eng::App::openedUrls().empty());
    }
    run(0.6);
    EXPECT_FALSE(shown("/Canvas/RatePanel"));
  }
}

TEST(StorePage, TheSettingIsAPlainStoreAddress) {
  testing_support::Harness h;
  std::string url = tintrail::storePageUrl();
  EXPECT_EQ(url.rfind("https://", 0), 0u);
  EXPECT_NE(url.find("/store/apps/details?id="), std::string::npos);
}

}  // namespace
}  // namespace level_ui_test
