// Every committed level reads, keeps the rules and is solved, one case per level.
#include "build_info.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "solver/level_reader.h"
#include "solver/level_validator.h"
#include "solver/plan_file.h"
#include "solver/solver.h"
#include "cached_plan.h"

using namespace tintrail::solver;

namespace {

std::string levelPath(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "/levels/level_%02d.json", n);
  return std::string(TINTRAIL_SOURCE_CONTENT) + name;
}

}  // namespace

class CommittedLevel : public ::testing::TestWithParam<int> {};

TEST_P(CommittedLevel, IsSolved) {
  const std::string path = levelPath(GetParam());
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  LevelModel l = readLevelFile(path, TINTRAIL_SOURCE_CONTENT);
  EXPECT_FALSE(l.idea.empty());
  auto problems = validateLevel(l);
  for (const auto& p : problems) ADD_FAILURE() << p.rule << ": " << p.message;
  // The pair-check cap bounds the search the same on every machine; the
  // wall-clock limit is for players' tools, not for a loaded test machine.
  SolveOptions o;
  o.timeLimitSeconds = 1e6;
  Solution s = solveLevel(l, o);
  ASSERT_TRUE(s.solved) << s.reason;
  EXPECT_TRUE(s.drive.won);
  EXPECT_EQ(s.balls.size(), l.balls.size());
}

// The plan file holds a plan solved from this very file, and that plan wins
// taking every coin (the three stars).
// When this fails after a level was edited: build/tintrail-levels plans
TEST_P(CommittedLevel, HasAWinningAllCoinCachedPlan) {
  auto r = replayCachedPlan(std::filesystem::path(levelPath(GetParam())).filename().string());
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->drive.won) << "contact between balls " << r->drive.contactA << " and " << r->drive.contactB;
  EXPECT_EQ(r->drive.coinsTaken, static_cast<int>(r->level.coins.size()));
}

INSTANTIATE_TEST_SUITE_P(AllLevels, CommittedLevel, ::testing::Range(1, 50));

TEST(PlanFile, AChangedOrUnknownFileHasNoPlan) {
  PlanFile plans;
  plans["level_01.json"] = {fileDigest("abc"), {BallPlan{}}};
  EXPECT_TRUE(cachedSolution(plans, "level_01.json", "abc"));
  EXPECT_FALSE(cachedSolution(plans, "level_01.json", "abd"));
  EXPECT_FALSE(cachedSolution(plans, "level_02.json", "abc"));
  EXPECT_TRUE(readPlanFile("/no/such/plans.json").empty());
  // What is written reads back the same (floats survive the text).
  plans["level_01.json"].balls[0].ball = 0;
  plans["level_01.json"].balls[0].finger = {{0.1f, -4.18f}, {1.f / 3.f, 2.f}};
  plans["level_01.json"].balls[0].spot = {0.7f, 3.3f};
  std::string file = ::testing::TempDir() + "/plans.json";
  std::ofstream(file) << planFileText(plans);
  PlanFile back = readPlanFile(file);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back["level_01.json"].digest, plans["level_01.json"].digest);
  EXPECT_EQ(back["level_01.json"].balls[0].finger, plans["level_01.json"].balls[0].finger);
  EXPECT_EQ(back["level_01.json"].balls[0].spot, plans["level_01.json"].balls[0].spot);
}

TEST(CommittedLevels, RiseFromOneBallToSix) {
  EXPECT_EQ(readLevelFile(levelPath(1), TINTRAIL_SOURCE_CONTENT).balls.size(), 1u);
  for (int n = 2; n <= 5; ++n) {
    LevelModel l = readLevelFile(levelPath(n), TINTRAIL_SOURCE_CONTENT);
    EXPECT_LE(l.balls.size(), 3u) << n;
    EXPECT_EQ(solveLevel(l).detours, 0) << n;  // the straight lines work
  }
  for (int n = 43; n <= 49; ++n) EXPECT_GE(readLevelFile(levelPath(n), TINTRAIL_SOURCE_CONTENT).balls.size(), 6u) << n;
}
