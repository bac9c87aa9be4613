// The endless run: generated levels one after another, at a band that
// follows the player, never the same level twice.
//
// The band of the next level: one up after a level won at the first try,
// one down after a level that failed twice or more (won in the end or
// skipped), the same after a level that failed once; always 1 to the
// generator's last band. A run starts at band 1.
//
// Level n of a player's run has the seed order(salt + n): `salt` is drawn
// once, when the run is first played, and kept in the progress book with
// the level number, so every player has an order of their own, and as the
// order is a one-to-one shuffle of the 31-bit numbers and n only grows, no
// seed comes twice (whatever the band). The top bit stays clear: no level
// of the run is a day's daily.
#pragma once
#include <cstdint>

#include "generator/generator.h"
#include "progress/progress_record.h"

namespace endless {

int nextBand(int band, int fails);

// A one-to-one shuffle of 0 … 2^31 - 1.
uint32_t order(uint32_t n);
uint32_t seedOf(int32_t salt, int32_t level);

// The level being played, and the one that follows when it ends with the
// fails it has now.
tintrail::generator::LevelRecipe recipeOf(const EndlessProgress& run);
tintrail::generator::LevelRecipe recipeAfter(const EndlessProgress& run);

// The run after its level ended (won, or skipped); `stars` of the win.
EndlessProgress ended(EndlessProgress run, bool won, int stars);

// A new run, with a salt from the game's random numbers.
EndlessProgress begin();

}  // namespace endless
