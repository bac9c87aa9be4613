// The controller's set-up and banner: one controller per run, the SDK
// initialised once, the first loads, the global and per-request settings,
// banners of both shapes, the banner preference key.
#include <thread>

#include "ads_fixture.h"
#include "engine/app/log.h"
#include "engine/content/scenes.h"
#include "settings/settings.h"

using namespace ads_testing;

TEST_F(AdsWorld, FirstFrameWritesKeysConfiguresAndInitialisesOnce) {
  eng::Prefs::setInt("isBanner", 1);
  eng::Prefs::setInt("IsMode", 7);
  build();
  step(1);
  EXPECT_EQ(eng::Prefs::getInt("isBanner"), 0);
  EXPECT_EQ(eng::Prefs::getInt("IsMode"), 0);
  step(1);  // the SDK takes the commands of the first frame
  ads::SdkState s = state();
  EXPECT_EQ(s.initCalls, 1);
  EXPECT_FALSE(s.initialised);
  EXPECT_TRUE(s.iosAppPauseOnBackground);
  EXPECT_EQ(s.configuration.tagForChildDirectedTreatment, ads::ChildDirected::Unspecified);
  std::vector<std::string> devices{"SIMULATOR", BuildSettings::current().developerTestDeviceId};
  EXPECT_EQ(s.configuration.testDeviceIds, devices);
  EXPECT_TRUE(s.rejectedTestDevices.empty());
  EXPECT_EQ(ctl()->interstitialId(), 0);  // nothing loads before the SDK is ready

  // Init asked in frame 1, reported 3 frames later; the loads run on the
  // main thread in that frame, interstitial first, each with a fresh request.
  step(2);
  EXPECT_TRUE(state().initialised);
  ASSERT_NE(ctl()->interstitialId(), 0);
  ASSERT_NE(ctl()->rewardedId(), 0);
  EXPECT_LT(ctl()->interstitialId(), ctl()->rewardedId());
  EXPECT_EQ(ctl()->rewardedInterstitialId(), 0);  // never loaded by itself
  EXPECT_EQ(ctl()->bannerId(), 0);                // nor a banner
  step(1);
  s = state();
  ASSERT_EQ(s.requests.size(), 2u);
  for (const auto& r : s.requests) {
    std::vector<std::string> reqDevices{"SIMULATOR", BuildSettings::current().requestTestDeviceId};
    EXPECT_EQ(r.request.testDevices, reqDevices);
    EXPECT_EQ(r.request.keywords, std::vector<std::string>{BuildSettings::current().sampleKeyword});
    EXPECT_EQ(r.request.childDirected, ads::ChildDirected::No);
    EXPECT_EQ(r.request.extras.at("color_bg"), "9B30FF");
  }
  EXPECT_EQ(s.requests[0].format, ads::AdFormat::Interstitial);
  EXPECT_EQ(s.requests[1].format, ads::AdFormat::Rewarded);
  step(4);
  EXPECT_TRUE(adLoaded(ctl()->interstitialId()));
  EXPECT_TRUE(adLoaded(ctl()->rewardedId()));
  step(100);
  EXPECT_EQ(state().initCalls, 1);
  EXPECT_EQ(state().requests.size(), 2u);  // nothing more loads by itself
}

TEST_F(AdsWorld, SecondControllerDestroysItselfAndRunsNoFirstFrameSteps) {
  buildLoaded();
  GoogleAdMobController* first = ctl();
  first->RequestBannerAd();
  step(6);
  int banner = first->bannerId();
  eng::Prefs::setInt("isBanner", 1);
  eng::Prefs::setInt("IsMode", 5);

  build();  // the scene holding the controller, loaded again
  EXPECT_EQ(ctl(), first);
  step(3);
  EXPECT_EQ(eng::Prefs::getInt("isBanner"), 1);
  EXPECT_EQ(eng::Prefs::getInt("IsMode"), 5);
  EXPECT_EQ(state().initCalls, 1);
  int controllers = 0;
  h->engine->world.forEachObject([&](eng::GameObject& o) { controllers += o.getComponent<GoogleAdMobController>() != nullptr; });
  EXPECT_EQ(controllers, 1);
  EXPECT_EQ(ctl()->bannerId(), banner);
  EXPECT_TRUE(adLoaded(banner));
  EXPECT_TRUE(adLoaded(ctl()->interstitialId()));
}

TEST_F(AdsWorld, ControllerSurvivesSceneLoads) {
  buildLoaded();
  GoogleAdMobController* c = ctl();
  h->engine->content.loadSceneList();
  h->engine->scenes.loadNow("demo");
  step(2);
  EXPECT_EQ(ctl(), c);
  EXPECT_TRUE(ctl()->gameObject()->survivesLoads());
  EXPECT_TRUE(adLoaded(ctl()->rewardedId()));
}

TEST_F(AdsWorld, BannerShapeAndPositionFollowIsBox) {
  build();
  step(1);
  struct Case {
    bool box;
    float x, y, w, h;  // on the 540 x 960 test viewport, 1.5 px per point
  } cases[] = {{true, 45, 0, 450, 375}, {false, 0, 885, 540, 75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box ? "box" : "strip");
    ctl()->isBox = c.box;
    ctl()->RequestBannerAd();
    step(5);  // loaded: the SDK displays it at once
    ads::AdsScreen screen = ads::AdsModule::current()->screen();
    ASSERT_EQ(screen.banners.size(), 1u);
    const ads::BannerOnScreen& b = screen.banners[0];
    EXPECT_EQ(b.adId, ctl()->bannerId());
    EXPECT_EQ(b.box, c.box);
    EXPECT_FLOAT_EQ(b.rect.x, c.x);
    EXPECT_FLOAT_EQ(b.rect.y, c.y);
    EXPECT_FLOAT_EQ(b.rect.w, c.w);
    EXPECT_FLOAT_EQ(b.rect.h, c.h);
    EXPECT_EQ(b.art, c.box ? ads::kBoxArt : ads::kStripArt);
  }
}

TEST_F(AdsWorld, BannerIsReplacedHiddenAndDestroyed) {
  buildLoaded();
  int* loaded = counter(ctl()->OnAdLoadedEvent);
  // With no banner, hide and destroy do nothing.
  ctl()->HideBoxAd();
  ctl()->DestroyBannerAd();
  step(1);
  EXPECT_EQ(count(ads::AdFormat::Banner), 0);

  // Two requests in a row, the first still loading: only the second stays
  // and only it reports.
  ctl()->RequestBannerAd();
  int first = ctl()->bannerId();
  ctl()->isBox = true;
  ctl()->RequestBannerAd();
  int second = ctl()->bannerId();
  EXPECT_NE(first, second);
  step(6);
  EXPECT_EQ(ad(first), nullptr);
  EXPECT_TRUE(adLoaded(second));
  EXPECT_EQ(count(ads::AdFormat::Banner), 1);
  EXPECT_EQ(*loaded, 1);

  ctl()->HideBoxAd();
  step(1);
  EXPECT_TRUE(ad(second)->hidden);
  EXPECT_TRUE(ads::AdsModule::current()->screen().banners.empty());
  ctl()->RequestBannerAd();  // the next request replaces the hidden one
  step(6);
  EXPECT_EQ(ad(second), nullptr);
  ASSERT_EQ(ads::AdsModule::current()->screen().banners.size(), 1u);

  ctl()->DestroyBannerAd();
  step(1);
  EXPECT_EQ(count(ads::AdFormat::Banner), 0);
  EXPECT_EQ(ctl()->bannerId(), 0);
}

TEST_F(AdsWorld, BannerEventsReachTheirListsOnTheMainThread) {
  build();
  step(1);
  std::vector<std::thread::id> where;
  ctl()->OnAdLoadedEvent.addListener(ctl(), [&] { where.push_back(std::this_thread::get_id()); });
  int* failed = counter(ctl()->OnAdFailedToLoadEvent);
  ctl()->RequestBannerAd();
  step(6);
  ASSERT_EQ(where.size(), 1u);
  EXPECT_EQ(where[0], std::this_thread::get_id());

  // A failed banner only raises its list; nothing retries.
  ads::AdsBehaviour b = quick();
  b.noFill = true;
  sdk().setBehaviour(b);
  ctl()->RequestBannerAd();
  step(30);
  EXPECT_EQ(*failed, 1);
  EXPECT_EQ(state().requests.size(), 2u + 2u);  // the two first loads, two banners
}

TEST_F(AdsWorld, ShowBAndHideBKeepTheKey) {
  build();
  step(1);
  struct Case {
    const char* op;
    int before;
    bool absent;
    int after;
    const char* logged;
  } cases[] = {
      {"ShowB", 0, true, 1, "showb"}, {"ShowB", 0, false, 1, "showb"}, {"ShowB", 1, false, 1, nullptr},
      {"HideB", 1, false, 0, "hideb"}, {"HideB", 0, false, 0, nullptr}, {"HideB", 0, true, 0, nullptr},
      {"HideB", 2, false, 2, nullptr}, {"HideB", -1, false, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " on " + std::to_string(c.before));
    testing_support::resetProcessState(testing_support::freshDataDir(std::string("ads-showb-") + c.op +
                                                                     std::to_string(c.before) + (c.absent ? "a" : "")));
    if (!c.absent) eng::Prefs::setInt("isBanner", c.before);
    size_t logAt = eng::Log::size();
    if (std::string(c.op) == "ShowB")
      ctl()->ShowB();
    else
      ctl()->HideB();
    EXPECT_EQ(eng::Prefs::getInt("isBanner"), c.after);
    auto lines = eng::Log::since(logAt);
    if (c.logged)
      EXPECT_EQ(lines, std::vector<std::string>{c.logged});
    else
      EXPECT_TRUE(lines.empty());
  }
  step(1);
  EXPECT_EQ(count(ads::AdFormat::Banner), 0);  // neither touches a banner
}

TEST_F(AdsWorld, NoControllerMeansNoAds) {
  step(5);
  EXPECT_EQ(GoogleAdMobController::Instance(), nullptr);
  EXPECT_EQ(state().initCalls, 0);
}
