#include "level_ui/daily.h"

namespace daily {

namespace {
constexpr uint32_t kDailyBit = 0x80000000u;
constexpr int kBandOfWeekday[7] = {2, 2, 3, 3, 4, 4, 5};
// 2027-01-04, the first day of generator version 2.
constexpr int32_t kPiecesFromDay = 20822;
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int32_t dayOf(int64_t utcSeconds) { return static_cast<int32_t>(floorDiv(utcSeconds, 86400)); }

// Civil dates from day numbers and back, by whole-number arithmetic (the
// proleptic Gregorian calendar, in 400-year eras).
Date dateOf(int32_t day) {
  int64_t z = static_cast<int64_t>(day) + 719468;
  const int64_t era = floorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

int32_t dayFrom(const Date& date) {
  const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  const int64_t era = floorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<int32_t>(era * 146097 + doe - 719468);
}

int weekday(int32_t day) { return static_cast<int>(((static_cast<int64_t>(day) + 3) % 7 + 7) % 7); }

int daysInMonth(int year, int month) {
  const Date next = month == 12 ? Date{year + 1, 1, 1} : Date{year, month + 1, 1};
  return dayFrom(next) - dayFrom({year, month, 1});
}

std::string monthName(int month) {
  static const char* kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

tintrail::generator::LevelRecipe recipeOf(int32_t day) {
  return {day < kPiecesFromDay ? 1 : 2, kBandOfWeekday[weekday(day)],
          kDailyBit | (static_cast<uint32_t>(day) & ~kDailyBit)};
}

int32_t dayOfRecipe(const tintrail::generator::LevelRecipe& r) {
  if (!(r.seed & kDailyBit)) return -1;
  const auto day = static_cast<int32_t>(r.seed & ~kDailyBit);
  const auto expected = recipeOf(day);
  return expected.version == r.version && expected.band == r.band ? day : -1;
}

int streak(const std::set<int32_t>& won, int32_t today) {
  int32_t d = won.count(today) ? today : today - 1;
  int n = 0;
  while (won.count(d)) {
    ++n;
    --d;
  }
  return n;
}

}  // namespace daily
