#include "generator/bands.h"

#include <algorithm>

namespace tintrail::generator {

namespace {

// Floors sit below most of what the layouts reach, so they refuse only the
// levels whose routes turned out easier than planned.
constexpr Band kBands[kBandCount] = {
    {1, 2, 2, 0, 1, 0, 1, 2.5, false},
    {2, 2, 3, 1, 0, 1, 1, 4.0, true},
    {3, 3, 4, 1, 1, 1, 2, 7.0, true, 1, 1, 0, 0},
    {4, 4, 5, 2, 1, 1, 2, 10.0, true, 1, 0, 0, 1},
    {5, 5, 6, 2, 2, 2, 3, 14.0, true, 1, 0, 1, 1},
};

}  // namespace

Band band(int number, int version) {
  Band b = kBands[std::clamp(number, 1, kBandCount) - 1];
  if (version < 2) b.walls = b.zones = b.gates = b.sweepers = 0;
  return b;
}

}  // namespace tintrail::generator
