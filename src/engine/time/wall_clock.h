// The date and time of day (UTC seconds since 1970-01-01 00:00): the
// system clock, or a time set by tests and tools (the --clock option, the
// driver's "clock" request), which then runs on with the game's real time,
// so a set clock passes midnight as a real one does.
#pragma once
#include <cstdint>
#include <optional>

namespace eng {

class WallClock {
 public:
  static int64_t utcSeconds();
  // From now on the clock reads `utc`, then runs on; nullopt: the system clock again.
  static void set(std::optional<int64_t> utc);
};

}  // namespace eng
