// The stand-in SDK on its own: identifier checks, latency in frames,
// reporting from its thread, seeded fill, showing and finishing ads, the
// behaviour settings.
#include <gtest/gtest.h>

#include <thread>

#include "platform/ads/ad_ids.h"
#include "platform/ads/ad_views.h"
#include "platform/ads/ads_screen.h"
#include "platform/ads/ads_sdk.h"

namespace {

const std::string kUnit = "ca-app-pub-1234567890123456/1234567890";

TEST(AdIds, UnitDeviceAndKeywordChecks) {
  struct Case {
    std::string (*check)(const std::string&);
    std::string value;
    bool ok;
  } cases[] = {
      {ads::checkAdUnitId, kUnit, true},
      {ads::checkAdUnitId, "ca-app-pub-123456789012345/1234567890", false},    // 15-digit publisher
      {ads::checkAdUnitId, "ca-app-pub-1234567890123456/123456789", false},    // 9-digit unit
      {ads::checkAdUnitId, "ca-app-pub-1234567890123456~1234567890", false},   // app id form
      {ads::checkAdUnitId, "ca-app-pub-12345678901234a6/1234567890", false},
      {ads::checkAdUnitId, "xa-app-pub-1234567890123456/1234567890", false},
      {ads::checkAdUnitId, "", false},
      {ads::checkTestDeviceId, "5A3C9E1B7D24F0866B1E4C9A2F7D3B58", true},
      {ads::checkTestDeviceId, "SIMULATOR", true},
      {ads::checkTestDeviceId, "5a3c9e1b7d24f0866b1e4c9a2f7d3b58", false},  // lower case
      {ads::checkTestDeviceId, "5A3C9E1B7D24F0866B1E4C9A2F7D3B5", false},   // 31
      {ads::checkTestDeviceId, "5A3C9E1B7D24F0866B1E4C9A2F7D3B5G", false},
      {ads::checkKeyword, "puzzle", true},
      {ads::checkKeyword, "Puzzle", false},
      {ads::checkKeyword, "", false},
      {ads::checkKeyword, std::string(65, 'a'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.check(c.value).empty(), c.ok);
  }
  // Error texts stay short and printable whatever came in.
  std::string weird = std::string(500, 'x') + "\n\x01";
  std::string e = ads::checkAdUnitId(weird);
  EXPECT_LT(e.size(), 160u);
  EXPECT_EQ(e.find('\n'), std::string::npos);
}

ads::AdsBehaviour quick() {
  ads::AdsBehaviour b;
  b.initLatencyFrames = 5;
  b.loadLatencyFrames = 3;
  b.videoFrames = 4;
  b.interstitialFrames = 2;
  return b;
}

struct Sdk : ::testing::Test {
  ads::AdsSdk sdk{quick(), 7};
  long long frame = 0;
  void SetUp() override { ads::AdsSdk::setCurrent(&sdk); }
  void TearDown() override { ads::AdsSdk::setCurrent(nullptr); }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) sdk.tick(++frame);
  }
};

TEST_F(Sdk, InitialisationReportsFromItsThreadAfterItsLatency) {
  std::vector<long long> at;
  std::vector<bool> onSdkThread;
  step(1);
  ads::MobileAds::initialize([&](const ads::InitializationStatus& s) {
    at.push_back(frame);
    onSdkThread.push_back(ads::AdsSdk::onSdkThread() && !s.adapters.empty());
  });  // asked during frame 1
  step(4);
  EXPECT_TRUE(at.empty());
  step(1);
  ASSERT_EQ(at, std::vector<long long>{6});  // frame 1 + 5
  EXPECT_EQ(onSdkThread, std::vector<bool>{true});
  EXPECT_FALSE(ads::AdsSdk::onSdkThread());
  // Asked again once ready: answered at the next tick.
  ads::MobileAds::initialize([&](const ads::InitializationStatus&) { at.push_back(frame); });
  step(1);
  EXPECT_EQ(at, (std::vector<long long>{6, 7}));
  EXPECT_EQ(sdk.state().initCalls, 2);
}

TEST_F(Sdk, LoadAnswersAfterItsLatencyAndAReloadVoidsTheFirst) {
  ads::InterstitialAd ad(kUnit);
  std::vector<long long> loaded;
  ad.events().loaded.connect([&] { loaded.push_back(frame); });
  step(1);
  ad.loadAd(ads::AdRequest());  // during frame 1: answered in frame 4
  step(2);
  ad.loadAd(ads::AdRequest());  // during frame 3: the first answer is dropped
  step(10);
  EXPECT_EQ(loaded, std::vector<long long>{6});
  EXPECT_TRUE(ad.isLoaded());
  EXPECT_EQ(sdk.state().requests.size(), 2u);
}

TEST_F(Sdk, FillFollowsTheSeedAndTheSwitches) {
  auto run = [](uint64_t seed, ads::AdsBehaviour b) {
    ads::AdsSdk s(b, seed);
    ads::AdsSdk::setCurrent(&s);
    std::string outcome;
    std::vector<std::unique_ptr<ads::RewardedAd>> keep;
    for (int i = 0; i < 24; ++i) {
      keep.push_back(std::make_unique<ads::RewardedAd>(kUnit));
      keep.back()->events().loaded.connect([&outcome] { outcome += 'L'; });
      keep.back()->events().failedToLoad.connect([&outcome](const std::string& e) { outcome += e == "No fill" ? 'n' : 'e'; });
      keep.back()->loadAd(ads::AdRequest());
      s.tick(i + 1);
    }
    for (int i = 0; i < 10; ++i) s.tick(100 + i);
    ads::AdsSdk::setCurrent(nullptr);
    return outcome;
  };
  ads::AdsBehaviour half = quick();
  half.fillRate = 0.5;
  std::string a = run(42, half);
  EXPECT_EQ(a.size(), 24u);
  EXPECT_EQ(a, run(42, half));          // same seed, same ads
  EXPECT_NE(a.find('L'), std::string::npos);
  EXPECT_NE(a.find('n'), std::string::npos);
  ads::AdsBehaviour none = quick();
  none.fillRate = 0;
  EXPECT_EQ(run(42, none), std::string(24, 'n'));
  ads::AdsBehaviour net = quick();
  net.networkError = true;
  EXPECT_EQ(run(42, net), std::string(24, 'e'));
  ads::AdsSdk::setCurrent(&sdk);
}

TEST_F(Sdk, MalformedRequestsFailWithTheirReason) {
  struct Case {
    std::string unit;
    ads::AdRequest request;
    const char* error;
  } cases[] = {
      {"ca-app-pub-1/2", ads::AdRequest(), "Invalid ad unit id"},
      {kUnit, ads::AdRequest().addTestDevice("abc"), "Invalid request: Invalid test device id"},
      {kUnit, ads::AdRequest().addKeyword("NOT OK!"), "Invalid request: Invalid keyword"},
  };
  for (auto& c : cases) {
    ads::BannerView b(c.unit, ads::AdSize::smartBanner(), ads::AdPosition::Bottom);
    std::string error;
    b.events().failedToLoad.connect([&](const std::string& e) { error = e; });
    b.loadAd(c.request);
    step(4);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    b.destroy();
  }
  // Malformed global test devices are left out, not fatal.
  ads::MobileAds::setRequestConfiguration({ads::ChildDirected::Unspecified, {"SIMULATOR", "bad"}});
  step(1);
  EXPECT_EQ(sdk.state().configuration.testDeviceIds, std::vector<std::string>{"SIMULATOR"});
  EXPECT_EQ(sdk.state().rejectedTestDevices, std::vector<std::string>{"bad"});
}

TEST_F(Sdk, RewardedShowingPaysAtTheEndOrNotAtAll) {
  struct Case {
    bool earlyClose;
    int rewards;
  } cases[] = {{false, 1}, {true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.earlyClose);
    ads::RewardedAd ad(kUnit);
    std::string events;
    ad.events().opening.connect([&] { events += 'o'; });
    ad.events().earnedReward.connect([&](const ads::Reward& r) { events += r.amount == 1 ? 'r' : '?'; });
    ad.events().closed.connect([&] { events += 'c'; });
    ad.events().failedToShow.connect([&](const std::string&) { events += 'f'; });
    ad.show();  // not loaded: fails to show
    step(1);
    ad.loadAd(ads::AdRequest());
    step(4);
    ad.show();
    step(1);
    ASSERT_TRUE(sdk.state().showing);
    if (c.earlyClose) {
      sdk.finishShowing(false);
      step(1);
    } else {
      step(4);  // the video runs out: reward, the ad stays until closed
      EXPECT_TRUE(sdk.state().showing);
      sdk.finishShowing(true);
      step(1);
    }
    EXPECT_EQ(events, c.earlyClose ? "foc" : "forc");
    ad.show();  // already shown
    step(1);
    EXPECT_EQ(events.back(), 'f');
    EXPECT_FALSE(sdk.state().showing);
  }
}

TEST_F(Sdk, SpentAdsNobodyHoldsAreForgotten) {
  auto ad = std::make_unique<ads::RewardedAd>(kUnit);
  int id = ad->id();
  ad->loadAd(ads::AdRequest());
  step(4);
  ad->show();
  step(1);
  sdk.finishShowing(false);
  step(1);
  auto held = [&] {
    for (const auto& a : sdk.state().ads)
      if (a.id == id) return true;
    return false;
  };
  EXPECT_TRUE(held());  // still held by the game
  ad.reset();
  ads::RewardedAd other(kUnit);  // some work for the next tick
  step(1);
  EXPECT_FALSE(held());
}

TEST_F(Sdk, ScreenDescribesTheFullScreenAdCountdown) {
  ads::InterstitialAd ad(kUnit);
  ad.loadAd(ads::AdRequest());
  step(4);
  ad.show();
  step(1);
  ads::AdsScreen s = ads::describeScreen(sdk.state(), 540, 960, 1.f);  // one frame a second
  ASSERT_TRUE(s.fullScreen);
  EXPECT_FALSE(s.fullScreen->closeVisible);  // interstitial: closable after its countdown
  EXPECT_EQ(s.fullScreen->secondsLeft, 2);
  step(2);
  s = ads::describeScreen(sdk.state(), 540, 960, 1.f);
  EXPECT_TRUE(s.fullScreen->closeVisible);
  EXPECT_EQ(s.fullScreen->title, "Test interstitial");
}

TEST(AdsBehaviour, MergesKnownKeysAndRefusesBadOnes) {
  ads::AdsBehaviour b;
  b.merge(nlohmann::json{{"fillRate", 0.25}, {"failures", {{"noFill", true}}}});
  EXPECT_DOUBLE_EQ(b.fillRate, 0.25);
  EXPECT_TRUE(b.noFill);
  for (auto bad : {nlohmann::json{{"fillRate", 2}}, nlohmann::json{{"loadLatencyFrames", 0}},
                   nlohmann::json{{"loadLatencyFrames", 1.5}}, nlohmann::json{{"failures", {{"noFil", true}}}},
                   nlohmann::json{{"colour", 1}}, nlohmann::json{{"failures", {{"noFill", 1}}}}}) {
    SCOPED_TRACE(bad.dump());
    ads::AdsBehaviour before = b;
    EXPECT_THROW(b.merge(bad), std::invalid_argument);
    EXPECT_EQ(b.toJson(), before.toJson());  // nothing half-applied
  }
}

}  // namespace

// The browser build has no threads: the SDK then does its thread's work
// inside tick(). Same script, same events, same frames, same side.
TEST(SdkThreading, InlineTicksReportLikeTheSdkThread) {
  auto run = [](ads::AdsSdk::Threading threading) {
    ads::AdsBehaviour b = quick();
    b.fillRate = 0.5;
    ads::AdsSdk s(b, 11, threading);
    ads::AdsSdk::setCurrent(&s);
    std::vector<std::string> log;
    long long frame = 0;
    auto note = [&](const std::string& what) {
      log.push_back(std::to_string(frame) + " " + what + (ads::AdsSdk::onSdkThread() ? " sdk" : " main"));
    };
    ads::MobileAds::initialize([&](const ads::InitializationStatus&) { note("init"); });
    std::vector<std::unique_ptr<ads::RewardedAd>> ads;
    for (int i = 0; i < 6; ++i) {
      ads.push_back(std::make_unique<ads::RewardedAd>(kUnit));
      auto& e = ads.back()->events();
      e.loaded.connect([&, i] { note("loaded " + std::to_string(i)); });
      e.failedToLoad.connect([&, i](const std::string& why) { note("failed " + std::to_string(i) + " " + why); });
      e.opening.connect([&] { note("opening"); });
      e.earnedReward.connect([&](const ads::Reward&) { note("reward"); });
      e.closed.connect([&, i] {
        note("closed");
        ads[static_cast<size_t>(i)]->loadAd(ads::AdRequest());  // a handler calling back in
      });
      ads.back()->loadAd(ads::AdRequest());
    }
    for (frame = 1; frame <= 40; ++frame) {
      if (frame == 10 || frame == 25)
        for (auto& a : ads)
          if (a->isLoaded()) {
            a->show();
            break;
          }
      if (frame == 18 || frame == 33) s.finishShowing(true);
      s.tick(frame);
    }
    ads::AdsSdk::setCurrent(nullptr);
    return log;
  };
  std::vector<std::string> threaded = run(ads::AdsSdk::Threading::OwnThread);
  EXPECT_EQ(run(ads::AdsSdk::Threading::Inline), threaded);
  EXPECT_GT(threaded.size(), 8u);
  EXPECT_FALSE(ads::AdsSdk::onSdkThread());
}
