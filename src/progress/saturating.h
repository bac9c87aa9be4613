// Adding to a counter stops at the 32-bit limits instead of wrapping: a
// coin balance that overflowed would turn a rich player into a debtor.
#pragma once
#include <cstdint>
#include <limits>

inline int32_t SaturatingAdd(int32_t a, int32_t b) {
  int64_t s = int64_t(a) + int64_t(b);
  if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(s);
}
