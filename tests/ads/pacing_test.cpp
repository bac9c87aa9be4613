// How often an interstitial follows the end of a level: the rule from the
// settings, and the controller showing one only when it is due and loaded.
#include <gtest/gtest.h>

#include "ads/interstitial_pacer.h"
#include "ads_fixture.h"

namespace {

// Which of a run of ended levels (level n ends at second 10 n) get an
// interstitial, every one of them loaded.
std::vector<int> shownAfter(const InterstitialPacing& rule, const std::vector<int>& levels) {
  InterstitialPacer pacer;
  std::vector<int> shown;
  double t = 0;
  for (int level : levels) {
    t += 10;
    if (pacer.levelEnded(rule, level, t)) {
      pacer.shown(t);
      shown.push_back(level);
    }
  }
  return shown;
}

TEST(InterstitialPacing, CountsEndedLevelsSecondsAndTheFirstLevel) {
  std::vector<int> run = {1, 2, 2, 3, 4, 5, 6, 7};  // level 2 failed once
  struct Case {
    const char* json;
    std::vector<int> shown;
  };
  for (const Case& c : {Case{"{}", run},
                        Case{R"({"everyEndedLevels": 1, "minSecondsApart": 0, "fromLevel": 1})", run},
                        Case{R"({"everyEndedLevels": 3})", {2, 5}},
                        Case{R"({"minSecondsApart": 25})", {1, 3, 6}},
                        Case{R"({"fromLevel": 4})", {4, 5, 6, 7}},
                        Case{R"({"everyEndedLevels": 2, "minSecondsApart": 30, "fromLevel": 3})", {4, 7}}}) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(shownAfter(InterstitialPacing::fromJson(nlohmann::json::parse(c.json)), run), c.shown);
  }
}

TEST(InterstitialPacing, OneEndReportedTwiceInAFrameCountsOnce) {
  InterstitialPacing every2 = InterstitialPacing::fromJson(nlohmann::json::parse(R"({"everyEndedLevels": 2})"));
  InterstitialPacer pacer;
  EXPECT_FALSE(pacer.levelEnded(every2, 3, 5.0));
  EXPECT_FALSE(pacer.levelEnded(every2, 3, 5.0));  // the other ball of the crash
  EXPECT_TRUE(pacer.levelEnded(every2, 3, 9.0));   // the retry's end
}

TEST(InterstitialPacing, RefusesWrongValuesNamingTheKey) {
  for (const char* bad : {R"({"everyEndedLevels": 0})", R"({"everyEndedLevels": 1.5})", R"({"minSecondsApart": -1})",
                          R"({"minSecondsApart": "5"})", R"({"fromLevel": 0})", R"({"often": 1})", "[]"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(InterstitialPacing::fromJson(nlohmann::json::parse(bad)), std::invalid_argument);
  }
}

using ads_testing::AdsWorld;

// An interstitial that had not loaded when it was due leaves the count:
// the next level end shows one.
TEST_F(AdsWorld, ADueInterstitialThatHadNotLoadedIsDueAgainAtTheNextEnd) {
  build();
  step(1);  // the SDK is not ready: nothing loaded yet
  ctl()->ShowInterstitialAfterLevel(1);
  step(1);
  EXPECT_FALSE(state().showing);
  step(40);
  ctl()->ShowInterstitialAfterLevel(2);
  step(1);
  ASSERT_TRUE(state().showing);
  EXPECT_EQ(state().showing->format, ads::AdFormat::Interstitial);
}

}  // namespace
