/*
 * Works out which generated level an endless run plays and how the run's record changes when a
 * level ends. begin() draws the salt, recipeOf() turns a record into a recipe, and ended() gives
 * the record of the following level. Nothing is saved here, so the caller must store what comes
 * back.
 */
#include "level_ui/endless.h"

#include <algorithm>

#include "engine/app/application.h"
#include "progress/saturating.h"

namespace endless {

namespace {
constexpr uint32_t kMask = 0x7FFFFFFFu;
}  // namespace

int nextBand(int band, int fails) {
  const int next = fails == 0 ? band + 1 : fails == 1 ? band : band - 1;
  return std::clamp(next, 1, tintrail::generator::kBandCount);
}

// Each step is one-to-one on 31 bits: an odd multiplier modulo 2^31, an
// added constant, and a shift folded in with xor.
uint32_t order(uint32_t n) {
  uint32_t x = n & kMask;
  x = (x * 0x2C1B3C6Du + 0x297A2D39u) & kMask;
  x ^= x >> 15;
  x = (x * 0x5BD1E995u) & kMask;
  x ^= x >> 13;
  x = (x * 0x1B873593u) & kMask;
  x ^= x >> 16;
  return x;
}

uint32_t seedOf(int32_t salt, int32_t level) {
  // Added as unsigned numbers, so a large sum wraps instead of being signed overflow.
  return order(static_cast<uint32_t>(salt) + static_cast<uint32_t>(level));
}

tintrail::generator::LevelRecipe recipeOf(const EndlessProgress& run) {
  return {tintrail::generator::kGeneratorVersion, std::clamp(run.band, 1, tintrail::generator::kBandCount),
          seedOf(run.salt, run.level)};
}

tintrail::generator::LevelRecipe recipeAfter(const EndlessProgress& run) {
  // Neither the win nor its stars touch band or level, so a skip's values give the same recipe as
  // a win.
  return recipeOf(ended(run, false, 0));
}

EndlessProgress ended(EndlessProgress run, bool won, int stars) {
  // Must read fails before it is zeroed below: two fails at band 3 give band 2.
  run.band = nextBand(std::clamp(run.band, 1, tintrail::generator::kBandCount), run.fails);
  run.level = SaturatingAdd(run.level, 1);
  run.fails = 0;
  if (won) {
    run.won = SaturatingAdd(run.won, 1);
    run.stars = SaturatingAdd(run.stars, std::max(stars, 0));
  }
  return run;
}

EndlessProgress begin() {
  EndlessProgress run;
  run.salt = eng::App::randomRange(0, static_cast<int>(kMask));
  return run;
}

}  // namespace endless
