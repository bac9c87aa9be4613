// Interstitials, rewarded videos, rewarded interstitials and the reward
// dispatch, against the stand-in SDK with scripted latency and failures.
#include <thread>

#include "ads_fixture.h"
#include "ads/ad_load_retry.h"
#include "ads/reward_codes.h"
#include "engine/app/log.h"
#include "engine/content/objects.h"
#include "engine/content/scenes.h"
#include "level_ui/level_ui_manager.h"
#include "progress/score_manager.h"

using namespace ads_testing;

TEST_F(AdsWorld, InterstitialShowsOnlyWhenLoaded) {
  build();
  step(1);
  ctl()->ShowInterstitialAd();  // before the SDK is ready: nothing, no crash
  step(3);  // init reported in frame 4: the loads start
  ASSERT_NE(ctl()->interstitialId(), 0);
  ctl()->ShowInterstitialAd();  // created, still loading: nothing
  step(1);
  EXPECT_FALSE(state().showing);
  step(5);
  int* opening = counter(ctl()->OnAdOpeningEvent);
  int* closed = counter(ctl()->MyInterstitialOnAdClosedEvent);
  ctl()->ShowInterstitialAd();
  step(1);
  ASSERT_TRUE(state().showing);
  EXPECT_EQ(state().showing->adId, ctl()->interstitialId());
  EXPECT_EQ(*opening, 1);
  // Used up: a second show does nothing until a new one loads.
  ctl()->ShowInterstitialAd();
  sdk().finishShowing(false);
  step(1);
  EXPECT_FALSE(state().showing);
  EXPECT_EQ(*closed, 1);
  ctl()->ShowInterstitialAd();
  step(1);
  EXPECT_FALSE(state().showing);
}

TEST_F(AdsWorld, InterstitialReloadDestroysTheFirst) {
  buildLoaded();
  int first = ctl()->interstitialId();
  ctl()->RequestAndLoadInterstitialAd();
  ctl()->RequestAndLoadInterstitialAd();
  int third = ctl()->interstitialId();
  step(6);
  EXPECT_EQ(ad(first), nullptr);
  EXPECT_EQ(count(ads::AdFormat::Interstitial), 1);
  EXPECT_TRUE(adLoaded(third));
  ctl()->DestroyInterstitialAd();
  step(1);
  EXPECT_EQ(count(ads::AdFormat::Interstitial), 0);
  ctl()->ShowInterstitialAd();  // nothing stored: nothing
  step(1);
  EXPECT_FALSE(state().showing);
}

TEST_F(AdsWorld, ClosedInterstitialLoadsAnotherThroughTheContentLists) {
  buildLoaded();
  int first = ctl()->interstitialId();
  ctl()->ShowInterstitialAd();
  step(1);
  sdk().finishShowing(false);
  step(1);
  EXPECT_NE(ctl()->interstitialId(), first);
  step(5);
  EXPECT_TRUE(adLoaded(ctl()->interstitialId()));
}

TEST_F(AdsWorld, RewardedVideoPaysTheCodeOnlyWhenWatched) {
  openCoinShop();
  buildLoaded();
  int* earned = counter(ctl()->OnUserEarnedRewardEvent);
  int* closed = counter(ctl()->MyShowVideoOnAdClosedEvent);
  std::vector<std::thread::id> where;
  ctl()->OnUserEarnedRewardEvent.addListener(ctl(), [&] { where.push_back(std::this_thread::get_id()); });

  // Closed early: no reward, and the next video loads.
  ctl()->CheckReward = 2;
  ctl()->rewardcoins = 50;
  int first = ctl()->rewardedId();
  ctl()->ShowRewardedAd();
  step(3);
  sdk().finishShowing(false);
  step(1);
  EXPECT_EQ(*earned, 0);
  EXPECT_EQ(*closed, 1);
  EXPECT_EQ(paid(), 0);
  EXPECT_NE(ctl()->rewardedId(), first);
  step(5);

  // Watched to the end (the video runs out by itself): the reward, on the
  // main thread, before the close.
  ctl()->ShowRewardedAd();
  step(11);
  EXPECT_EQ(*earned, 1);
  EXPECT_EQ(paid(), 50);  // BuyCoins(50) in the coin shop
  EXPECT_EQ(*closed, 1);  // still on screen until the player closes it
  ASSERT_TRUE(state().showing);
  EXPECT_TRUE(state().showing->rewardEarned);
  sdk().finishShowing(false);  // closing after the reward keeps it
  step(1);
  EXPECT_EQ(*closed, 2);
  EXPECT_EQ(paid(), 50);
  ASSERT_EQ(where.size(), 1u);
  EXPECT_EQ(where[0], std::this_thread::get_id());
  EXPECT_EQ(ctl()->CheckReward, 2);  // not reset by a dispatch
  EXPECT_EQ(ctl()->rewardcoins, 50);
}

TEST_F(AdsWorld, GetRewardDispatchesByCode) {
  openCoinShop();
  buildLoaded();
  // A reward that pays nothing says so in the log, by code and name.
  struct Case {
    int code;
    int coins;
    int pays;
    const char* logged;
  } cases[] = {{RewardCodes::kShopCoins, 50, 50, nullptr},
               {RewardCodes::kShopCoins, 250, 250, nullptr},
               {RewardCodes::kHint, 50, 0, "reward code 3 (hint): nothing to pay it into here"},
               {-1, 50, 0, "reward code -1 (unknown): no handler"},
               {7, 50, 0, "reward code 7 (unknown): no handler"},
               // no level scene loaded: nothing
               {RewardCodes::kDoubleCoins, 50, 0, "reward code 0 (double coins): nothing to pay it into here"},
               {RewardCodes::kDoubleGift, 50, 0, "reward code 1 (double gift): nothing to pay it into here"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    int before = paid();
    size_t logAt = eng::Log::size();
    ctl()->CheckReward = c.code;
    ctl()->rewardcoins = c.coins;
    ctl()->GetReward();
    EXPECT_EQ(paid() - before, c.pays);
    std::vector<std::string> lines = eng::Log::since(logAt);
    bool said = false;
    for (auto& l : lines) said = said || (c.logged && l.find(c.logged) != std::string::npos);
    if (c.logged)
      EXPECT_TRUE(said) << ::testing::PrintToString(lines);
    else
      for (auto& l : lines) EXPECT_EQ(l.find("reward code"), std::string::npos) << l;
  }
  // Twice after one reward dispatches twice.
  int before = paid();
  ctl()->CheckReward = 2;
  ctl()->rewardcoins = 40;
  ctl()->GetReward();
  ctl()->GetReward();
  EXPECT_EQ(paid() - before, 80);
  // Without the coin shop, code 2 does nothing.
  h->engine->scenes.loadNow("demo");
  before = paid();
  ctl()->GetReward();
  EXPECT_EQ(paid(), before);
}

TEST_F(AdsWorld, RewardReportedTwiceCreditsOnce) {
  openCoinShop();
  buildLoaded();
  ads::AdsBehaviour b = quick();
  b.duplicateReward = true;
  sdk().setBehaviour(b);
  ctl()->CheckReward = 2;
  ctl()->rewardcoins = 100;
  ctl()->ShowRewardedAd();
  step(2);
  sdk().finishShowing(true);
  step(1);
  EXPECT_EQ(paid(), 100);
  // The next showing pays again.
  step(6);
  ctl()->ShowRewardedAd();
  step(2);
  sdk().finishShowing(true);
  step(1);
  EXPECT_EQ(paid(), 200);
}

TEST_F(AdsWorld, RewardedVideoFailingToShowRaisesItsList) {
  openCoinShop();
  buildLoaded();
  int* failed = counter(ctl()->OnAdFailedToShowEvent);
  ads::AdsBehaviour b = quick();
  b.failToShow = true;
  sdk().setBehaviour(b);
  ctl()->ShowRewardedAd();
  step(2);
  EXPECT_EQ(*failed, 1);
  EXPECT_FALSE(state().showing);
  EXPECT_EQ(paid(), 0);
}

TEST_F(AdsWorld, RewardedInterstitialLoadErrorStoresNothing) {
  openCoinShop();
  buildLoaded();
  // No fill, then a malformed unit id (a scene-configured handler may call
  // this at any time): neither stores anything; the error text stays in the SDK.
  ads::AdsBehaviour b = quick();
  b.noFill = true;
  sdk().setBehaviour(b);
  ctl()->RequestAndLoadRewardedInterstitialAd();
  step(6);
  EXPECT_EQ(ctl()->rewardedInterstitialId(), 0);
  ctl()->ShowRewardedInterstitialAd();  // nothing held: nothing
  step(1);
  EXPECT_FALSE(state().showing);

  // A successful load stores it; a later failed load keeps it.
  sdk().setBehaviour(quick());
  ctl()->RequestAndLoadRewardedInterstitialAd();
  step(6);
  int held = ctl()->rewardedInterstitialId();
  ASSERT_NE(held, 0);
  sdk().setBehaviour(b);
  ctl()->RequestAndLoadRewardedInterstitialAd();
  step(6);
  EXPECT_EQ(ctl()->rewardedInterstitialId(), held);

  // Shown and dismissed: cleared, never a reward or a list.
  int* earned = counter(ctl()->OnUserEarnedRewardEvent);
  ctl()->CheckReward = 2;
  ctl()->ShowRewardedInterstitialAd();
  step(1);
  ASSERT_TRUE(state().showing);
  sdk().finishShowing(true);
  step(1);
  EXPECT_EQ(ctl()->rewardedInterstitialId(), 0);
  EXPECT_EQ(*earned, 0);
  EXPECT_EQ(paid(), 0);
  ctl()->ShowRewardedInterstitialAd();
  step(1);
  EXPECT_FALSE(state().showing);
}

TEST_F(AdsWorld, MalformedUnitIdFailsTheLoadWithAnErrorText) {
  build(R"({"name": "t", "objects": [{"prefab": "prefabs/ad_controller.json"}]})");
  step(1);
  // A banner with a unit id the settings got wrong: the SDK fails the load.
  auto* banner = new ads::BannerView("ca-app-pub-123/456", ads::AdSize::smartBanner(), ads::AdPosition::Bottom);
  std::string error;
  banner->events().failedToLoad.connect([&](const std::string& e) { error = e; });
  banner->loadAd(ads::AdRequest());
  step(6);
  EXPECT_NE(error.find("Invalid ad unit id"), std::string::npos);
  const ads::AdInfo* a = ad(banner->id());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->status, ads::AdStatus::FailedToLoad);
  banner->destroy();
  delete banner;
}

TEST_F(AdsWorld, EventsAfterTheirTargetsAreGoneTouchNothing) {
  // A handler on a scene object that goes with its scene while the video
  // is still on screen, and the controller itself going with events queued.
  openCoinShop();
  buildLoaded();
  h->build(R"({"name": "s", "objects": [{"name": "Watcher", "components": [{"type": "AdLoadRetry"}]}]})");
  eng::GameObject* watcher = h->at("/Watcher");
  ASSERT_TRUE(watcher);
  int calls = 0;
  ctl()->OnUserEarnedRewardEvent.addListener(watcher->getComponent<AdLoadRetry>(), [&] { ++calls; });
  ctl()->CheckReward = 2;  // the coin shop it would pay goes with its scene
  ctl()->rewardcoins = 10;
  ctl()->ShowRewardedAd();
  step(2);
  h->engine->scenes.loadNow("demo");  // the scene goes; the controller stays
  sdk().finishShowing(true);
  step(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(paid(), 0);

  step(6);
  ctl()->CheckReward = 2;
  ctl()->rewardcoins = 10;
  ctl()->ShowRewardedAd();
  step(2);
  eng::Objects::destroy(ctl()->gameObject());
  step(1);  // the controller goes at the end of this frame
  ASSERT_EQ(GoogleAdMobController::Instance(), nullptr);
  sdk().finishShowing(true);
  step(2);  // the reward and the close arrive for a controller that is gone
  EXPECT_EQ(paid(), 0);
  EXPECT_EQ(calls, 0);
}

TEST_F(AdsWorld, NoFillKeepsTheGamePlayingAndRetriesSlowly) {
  ads::AdsBehaviour b = quick();
  b.fillRate = 0.0;
  sdk().setBehaviour(b);
  openCoinShop();
  build();
  step(10);  // init at 4, both loads fail at 8
  int* failedInterstitial = counter(ctl()->MyInterstitialOnAdFailedToLoadEvent);
  size_t requests = fullScreenRequests();
  EXPECT_EQ(requests, 2u);
  // The player's calls do nothing visible.
  ctl()->ShowInterstitialAd();
  ctl()->CheckReward = 2;
  ctl()->ShowRewardedAd();
  step(2);
  EXPECT_FALSE(state().showing);
  EXPECT_EQ(paid(), 0);
  // The content retries after 5 s of real time, not every frame.
  step(60 * 4);
  EXPECT_EQ(fullScreenRequests(), requests);
  step(60 * 2);
  EXPECT_GE(fullScreenRequests(), requests + 2);
  EXPECT_GE(*failedInterstitial, 1);
  // Fill comes back: the next retry loads.
  sdk().setBehaviour(quick());
  step(60 * 6);
  EXPECT_TRUE(adLoaded(ctl()->interstitialId()));
}

TEST_F(AdsWorld, SdkThatNeverInitialisesLoadsNothing) {
  ads::AdsBehaviour b = quick();
  b.neverInitialise = true;
  sdk().setBehaviour(b);
  build();
  step(120);
  EXPECT_FALSE(state().initialised);
  EXPECT_EQ(ctl()->interstitialId(), 0);
  ctl()->ShowInterstitialAd();
  ctl()->ShowRewardedAd();
  ctl()->RequestBannerAd();  // banners do not wait for the SDK
  step(6);
  EXPECT_FALSE(state().showing);
  EXPECT_TRUE(adLoaded(ctl()->bannerId()));
}

TEST_F(AdsWorld, RewardCodesZeroAndOnePayInTheLevelScene) {
  h->engine->content.loadSceneList();
  h->engine->scenes.loadNow("LEVEL_PLAY");
  build();
  step(2);
  LevelUiManager* ui = LevelUiManager::Instace.get();
  ScoreManager* score = ScoreManager::Instance.get();
  ASSERT_TRUE(ui && score);
  eng::GameObject* doubleCoins = h->at("/Canvas/CompletePanel/Frame/btn_complete_2x");
  eng::GameObject* doubleGift = h->at("/Canvas/GiftPanel/Frame/btn_gift2x");
  ASSERT_TRUE(doubleCoins && doubleGift);
  doubleCoins->setActive(true);
  doubleGift->setActive(true);
  score->coins = 3;

  ctl()->CheckReward = 0;
  ctl()->GetReward();  // the level's coins doubled, its button hidden
  EXPECT_EQ(score->coins, 6);
  EXPECT_FALSE(doubleCoins->activeSelf());
  EXPECT_TRUE(doubleGift->activeSelf());
  ctl()->GetReward();  // the code is not reset: a second call pays again
  EXPECT_EQ(score->coins, 12);

  ctl()->CheckReward = 1;
  ctl()->GetReward();  // the gift doubled, its button hidden
  EXPECT_FALSE(doubleGift->activeSelf());
  EXPECT_EQ(score->coins, 12);
  EXPECT_EQ(paid(), 3 + 6);  // the level's coins credited a second time, twice
}
