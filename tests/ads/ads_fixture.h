// A small world for the ad tests: the engine with every module (the ads SDK
// included), a fresh data folder, the controller template of the content,
// scripted SDK behaviour and a few readers.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "ads/google_admob_controller.h"
#include "progress/player.h"
#include "engine/content/scenes.h"
#include "engine/app/application.h"
#include "engine/prefs/prefs.h"
#include "harness.h"
#include "platform/ads/ads_module.h"

namespace ads_testing {

// Quick, exact timings: init reported 3 frames after it is asked for,
// loads 4 frames after, videos 10 frames long.
inline ads::AdsBehaviour quick() {
  ads::AdsBehaviour b;
  b.initLatencyFrames = 3;
  b.loadLatencyFrames = 4;
  b.interstitialFrames = 5;
  b.videoFrames = 10;
  return b;
}

constexpr const char* kControllerScene = R"({"name": "t", "objects": [{"prefab": "prefabs/ad_controller.json"}]})";

class AdsWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    h = std::make_unique<testing_support::Harness>(testing_support::sourceContent(),
                                                   testing_support::freshDataDir(std::string("ads-") + info->name()));
    sdk().setBehaviour(quick());
  }
  void TearDown() override { h.reset(); }

  // The coin shop scene, where reward code 2 pays (its first frame asks
  // for the strip banner once a controller exists).
  void openCoinShop() {
    h->engine->content.loadSceneList();
    h->engine->scenes.loadNow("SHOP");
  }
  // Coins in the save file: what the rewards have paid so far.
  int paid() {
    Player p;
    p.LoadPLayer();
    return p.coins;
  }
  size_t fullScreenRequests() {
    size_t n = 0;
    for (const auto& r : state().requests) n += r.format != ads::AdFormat::Banner;
    return n;
  }

  ads::AdsSdk& sdk() { return ads::AdsModule::current()->sdk(); }
  ads::SdkState state() { return sdk().state(); }
  GoogleAdMobController* ctl() { return GoogleAdMobController::Instance(); }
  void step(int n = 1) { h->step(n); }
  void build(const std::string& json = kControllerScene) { h->build(json); }

  // Builds the controller and runs until its first interstitial and
  // rewarded video have loaded.
  void buildLoaded() {
    build();
    step(40);
    ASSERT_TRUE(ctl());
    ASSERT_TRUE(adLoaded(ctl()->interstitialId()));
    ASSERT_TRUE(adLoaded(ctl()->rewardedId()));
  }

  const ads::AdInfo* ad(int id) {
    last_ = state();
    for (const auto& a : last_.ads)
      if (a.id == id) return &a;
    return nullptr;
  }
  bool adLoaded(int id) {
    const ads::AdInfo* a = ad(id);
    return a && a->status == ads::AdStatus::Loaded;
  }
  int count(ads::AdFormat f) {
    int n = 0;
    for (const auto& a : state().ads) n += a.format == f;
    return n;
  }

  // Counts how often an event list of the controller is raised.
  int* counter(eng::EventList& list) {
    counters_.push_back(std::make_unique<int>(0));
    int* c = counters_.back().get();
    list.addListener(ctl(), [c] { ++*c; });
    return c;
  }

  std::unique_ptr<testing_support::Harness> h;

 private:
  ads::SdkState last_;
  std::vector<std::unique_ptr<int>> counters_;
};

}  // namespace ads_testing
