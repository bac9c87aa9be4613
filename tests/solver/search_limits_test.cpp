// Where the search's limits stop it, on committed levels: on the count of
// pair lookups (the generator's proof bounds its search so) and of pair
// checks. Generated levels and daily codes are made by that search, so a
// faster search must stop where this one always has, with the same plan.
#include "build_info.h"
#include <gtest/gtest.h>

#include <cstdio>

#include "solver/hint_plan.h"
#include "solver/level_reader.h"
#include "solver/solver.h"

using namespace tintrail::solver;

TEST(SearchLimits, StopWhereTheyAlwaysHave) {
  struct Case {
    int level;
    long long maxLookups, maxChecks;
    bool firstPlan;
    bool solved, optimal;
    long long checks;
    float totalLength;
  };
  const Case cases[] = {
      {14, 3000, 3'000'000, false, true, false, 4991, 0x1.027104p+5f},
      {14, 30000, 3'000'000, false, true, false, 9826, 0x1.b3d036p+4f},
      {14, 0, 3000, false, true, false, 6323, 0x1.01cf2cp+5f},
      {14, 300000, 3'000'000, false, true, true, 15676, 0x1.b3d036p+4f},
      {22, 30000, 3'000'000, false, true, false, 13183, 0x1.69c3aep+5f},
      {22, 0, 30000, false, true, false, 35316, 0x1.628c36p+5f},
      {22, 300000, 3'000'000, false, true, true, 46533, 0x1.5e6f28p+5f},
      {36, 0, 30000, true, false, false, 30001, 0.f},
  };
  for (const Case& c : cases) {
    char name[32];
    std::snprintf(name, sizeof name, "/levels/level_%02d.json", c.level);
    LevelModel l = readLevelFile(std::string(TINTRAIL_SOURCE_CONTENT) + name, TINTRAIL_SOURCE_CONTENT);
    SolveOptions o;
    o.timeLimitSeconds = 1e9;
    o.maxLookups = c.maxLookups;
    o.maxChecks = c.maxChecks;
    o.firstPlan = c.firstPlan;
    if (c.firstPlan) o.ballMargin = 0.5f;
    Solution s = solveLevel(l, o);
    const std::string what = "level " + std::to_string(c.level) + ", lookups " + std::to_string(c.maxLookups) +
                             ", checks " + std::to_string(c.maxChecks);
    EXPECT_EQ(s.solved, c.solved) << what << ": " << s.reason;
    EXPECT_EQ(s.optimal, c.optimal) << what;
    EXPECT_EQ(s.checks, c.checks) << what;
    if (c.solved) {
      EXPECT_EQ(s.totalLength, c.totalLength) << what;
    }
  }
}

// The first hint of level 36, the slowest to find: the same plan, after the same pair checks.
TEST(SearchLimits, TheSlowestFirstHintIsTheSame) {
  const std::string content = TINTRAIL_SOURCE_CONTENT;
  LevelModel l = readLevelFile(content + "/levels/level_36.json", content);
  Hint h = planHint(l, buildRoutes(l), {});
  ASSERT_TRUE(h.found) << h.reason;
  EXPECT_EQ(h.margin, 0.5f);
  EXPECT_EQ(h.plan.checks, 83599);
  EXPECT_EQ(h.plan.totalLength, 0x1.94bedep+5f);
}
