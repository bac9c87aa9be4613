// The endless run's rules: the band after a level by its fails, the seed
// order (one-to-one, never a daily's seed), and a run moving on.
#include <gtest/gtest.h>

#include <unordered_set>

#include "level_ui/daily.h"
#include "level_ui/endless.h"

TEST(Endless, TheBandFollowsTheFailsOfTheLevelBefore) {
  const struct {
    int band, fails, next;
  } cases[] = {
      {1, 0, 2}, {3, 0, 4}, {5, 0, 5},   // a first-try win raises it, up to the last band
      {3, 1, 3}, {1, 1, 1},              // one fail keeps it
      {3, 2, 2}, {3, 7, 2}, {1, 2, 1},   // failed twice or more: one down, never below 1
      {9, 0, 5}, {0, 1, 1},              // a band out of range from a hand-edited book
  };
  for (const auto& c : cases) EXPECT_EQ(endless::nextBand(c.band, c.fails), c.next) << c.band << " " << c.fails;
}

TEST(Endless, TheSeedOrderNeverRepeatsAndIsNoDaily) {
  std::unordered_set<uint32_t> seen;
  for (int32_t salt : {0, 12345, 0x7FFFFFF0})
    for (int32_t level = 1; level <= 20000; ++level) {
      const uint32_t seed = endless::seedOf(salt, level);
      EXPECT_EQ(seed & 0x80000000u, 0u);
      if (salt == 0) {
        EXPECT_TRUE(seen.insert(seed).second) << level;
      }
    }
  // One-to-one at the ends of the range too.
  EXPECT_NE(endless::order(0), endless::order(0x7FFFFFFF));
  EXPECT_EQ(endless::order(0x80000000u), endless::order(0));
  EndlessProgress run;
  run.level = 3;
  run.band = 4;
  EXPECT_LT(daily::dayOfRecipe(endless::recipeOf(run)), 0);
}

TEST(Endless, ARunMovesOnOnceALevelEnds) {
  EndlessProgress run;
  run.salt = 99;
  run.level = 7;
  run.band = 3;
  run.fails = 1;
  run.won = 4;
  run.stars = 10;
  const EndlessProgress won = endless::ended(run, true, 2);
  EXPECT_EQ(won.level, 8);
  EXPECT_EQ(won.band, 3);
  EXPECT_EQ(won.fails, 0);
  EXPECT_EQ(won.won, 5);
  EXPECT_EQ(won.stars, 12);
  EXPECT_EQ(won.salt, 99);
  const EndlessProgress skipped = endless::ended(run, false, 0);
  EXPECT_EQ(skipped.won, 4);
  EXPECT_EQ(skipped.stars, 10);
  // What is made ahead is the level the run moves on to.
  const auto after = endless::recipeAfter(run);
  const auto next = endless::recipeOf(skipped);
  EXPECT_EQ(after.band, next.band);
  EXPECT_EQ(after.seed, next.seed);
  EXPECT_EQ(after.seed, endless::seedOf(99, 8));
}
