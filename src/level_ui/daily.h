// The daily level: one generated level per day, the same for every player
// on every build. Days are counted on UTC (UTC midnight starts a new day
// everywhere at once), from the game's wall clock (eng::WallClock). The
// band follows the week, from 2 on Mondays to 5 on Sundays; the seed is the
// day number with the top bit set, so no daily is the level of another code
// series. Days up to 2027-01-03 keep generator version 1 (their levels stay
// what players won); later days use version 2, with the pieces.
#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "generator/generator.h"

namespace daily {

struct Date {
  int year = 1970, month = 1, day = 1;
};

// Days since 1970-01-01 (UTC) of a UTC time in seconds, and back.
int32_t dayOf(int64_t utcSeconds);
Date dateOf(int32_t day);
int32_t dayFrom(const Date& date);
// 0 = Monday … 6 = Sunday.
int weekday(int32_t day);
int daysInMonth(int year, int month);
std::string monthName(int month);  // "January" …

// The level of a day, and the day of a recipe that is a daily (-1 when not).
tintrail::generator::LevelRecipe recipeOf(int32_t day);
int32_t dayOfRecipe(const tintrail::generator::LevelRecipe& recipe);

// Days won in a row up to today; a run that ended yesterday still counts
// until today is over.
int streak(const std::set<int32_t>& won, int32_t today);

}  // namespace daily
