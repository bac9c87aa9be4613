// The daily level: dates from day numbers and back, the streak, and the
// levels of ten fixed dates pinned by the digest of their files (the same
// for every player on every build; a change needs a new generator version).
#include <gtest/gtest.h>

#include "generator/generator.h"
#include "level_ui/daily.h"
#include "solver/plan_file.h"

TEST(Daily, DatesAndWeekdays) {
  const struct {
    int64_t utc;
    daily::Date date;
    int weekday;  // 0 = Monday
  } cases[] = {
      {0, {1970, 1, 1}, 3},                   // a Thursday
      {86399, {1970, 1, 1}, 3},               // the last second of the day
      {-1, {1969, 12, 31}, 2},                // before 1970
      {951782400, {2000, 2, 29}, 1},          // a leap day in a century leap year
      {1798934399, {2027, 1, 2}, 5},          // 23:59:59 of a Saturday
      {1798934400, {2027, 1, 3}, 6},          // its midnight: Sunday
      {4107542400, {2100, 3, 1}, 0},          // 2100 is no leap year
  };
  for (const auto& c : cases) {
    const int32_t day = daily::dayOf(c.utc);
    const daily::Date d = daily::dateOf(day);
    EXPECT_EQ(d.year, c.date.year) << c.utc;
    EXPECT_EQ(d.month, c.date.month) << c.utc;
    EXPECT_EQ(d.day, c.date.day) << c.utc;
    EXPECT_EQ(daily::dayFrom(d), day) << c.utc;
    EXPECT_EQ(daily::weekday(day), c.weekday) << c.utc;
  }
  EXPECT_EQ(daily::daysInMonth(2028, 2), 29);
  EXPECT_EQ(daily::daysInMonth(2027, 2), 28);
  EXPECT_EQ(daily::daysInMonth(2027, 12), 31);
}

TEST(Daily, StreakCountsDaysInARowUpToTodayOrYesterday) {
  const int32_t today = 20000;
  const struct {
    std::set<int32_t> won;
    int streak;
  } cases[] = {
      {{}, 0},
      {{today}, 1},
      {{today - 1}, 1},  // today is not over yet
      {{today - 2}, 0},  // a day missed
      {{today - 2, today - 1, today}, 3},
      {{today - 5, today - 4, today - 2, today - 1}, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(daily::streak(c.won, today), c.streak);
}

TEST(Daily, TenDatesGiveTheirPinnedLevels) {
  const struct {
    daily::Date date;
    const char* digest;
  } cases[] = {
      {{2027, 1, 1}, "f22fab19a52353a3"},  {{2027, 1, 2}, "6ec7026c05c831a3"},  {{2027, 1, 3}, "d26deadab2b281d2"},  {{2027, 1, 4}, "e9aff899edf3da6e"},
      {{2027, 2, 14}, "9fec50503ea53fe7"}, {{2027, 6, 30}, "77c18a40e19fb8a8"}, {{2027, 12, 31}, "559c8babe672d27d"}, {{2028, 2, 29}, "20f654adaf271e39"},
      {{2030, 7, 15}, "19e051fa93d4dee1"}, {{2040, 10, 1}, "4b38e1b58a13d3f6"},
  };
  for (const auto& c : cases) {
    const int32_t day = daily::dayFrom(c.date);
    const auto recipe = daily::recipeOf(day);
    EXPECT_EQ(daily::dayOfRecipe(recipe), day);
    auto g = tintrail::generator::generateLevel(recipe);
    ASSERT_TRUE(g);
    EXPECT_EQ(tintrail::solver::fileDigest(g->text), c.digest) << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
  // A code series' seed is no day's daily.
  EXPECT_EQ(daily::dayOfRecipe({tintrail::generator::kGeneratorVersion, 3, 42}), -1);
}
