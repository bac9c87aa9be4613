// Every committed level reads, keeps the rules and is solved, one case per level.
#include "build_info.h"
#include <gtest/gtest.h>

#include <filesystem>

#include "solver/level_reader.h"
#include "solver/level_validator.h"
#include "solver/solver.h"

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

INSTANTIATE_TEST_SUITE_P(AllLevels, CommittedLevel, ::testing::Range(1, 50));

TEST(CommittedLevels, RiseFromOneBallToSix) {
  EXPECT_EQ(readLevelFile(levelPath(1), TINTRAIL_SOURCE_CONTENT).balls.size(), 1u);
  for (int n = 2; n <= 5; ++n) {
    LevelModel l = readLevelFile(levelPath(n), TINTRAIL_SOURCE_CONTENT);
    EXPECT_LE(l.balls.size(), 3u) << n;
    EXPECT_EQ(solveLevel(l).detours, 0) << n;  // the straight lines work
  }
  for (int n = 43; n <= 49; ++n) EXPECT_GE(readLevelFile(levelPath(n), TINTRAIL_SOURCE_CONTENT).balls.size(), 6u) << n;
}
