// Level codes: ten characters that name a generated level (generator
// version, band, seed), typed by players and shared as text.
//
// The alphabet has 23 characters and no two that are easily taken for each
// other (no 0/O/D-like pairs: 0, 1, 5, B, G, I, L, O, Q, S, U, V, Z are left
// out). Nine characters carry the number version·band·seed in base 23; the
// tenth makes the weighted sum 1·c1 + 2·c2 + … + 10·c10 a multiple of 23.
// As 23 is prime and the weights are distinct and below it, changing any one
// character or swapping two neighbours always breaks the sum; a dropped or
// added character breaks the length.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "generator/generator.h"

namespace tintrail::generator {

inline constexpr std::string_view kCodeAlphabet = "2346789ACDEFHJKMNPRTWXY";
inline constexpr int kCodeLength = 10;

// Every recipe with a version of 1 to 52 and a band of 1 to 8 has a code.
std::string levelCode(const LevelRecipe& recipe);

struct CodeReading {
  std::optional<LevelRecipe> recipe;  // set when the code is good and names a level this build makes
  std::string message;                // otherwise, what is wrong, in the player's words
};

// Reads what a player typed: case, spaces and dashes do not matter.
CodeReading readLevelCode(std::string_view typed);

}  // namespace tintrail::generator
