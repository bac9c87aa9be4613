// Level codes round-trip, and every single mistake a player can make in
// typing one (a character changed, dropped, or two neighbours swapped) is
// refused rather than opening some other level.
#include <gtest/gtest.h>

#include "generator/level_code.h"

using namespace tintrail::generator;

namespace {

// Fields are version, band, seed. The seeds run from 0 to kMaxSeed, and 4000000000 does not fit a
// signed 32-bit integer, so a code that passed the seed through one would fail the round trip.
const LevelRecipe kRecipes[] = {
    {kGeneratorVersion, 1, 0},          {kGeneratorVersion, 2, 1},
    {kGeneratorVersion, 3, 12345},      {kGeneratorVersion, 5, 4000000000u},
    {kGeneratorVersion, 4, kMaxSeed},   {kGeneratorVersion, 5, 20270103},
};

bool opens(const std::string& typed) { return readLevelCode(typed).recipe.has_value(); }

}  // namespace

TEST(LevelCode, RoundTripsInTheAlphabet) {
  for (const LevelRecipe& r : kRecipes) {
    const std::string code = levelCode(r);
    ASSERT_EQ(code.size(), static_cast<size_t>(kCodeLength));
    for (char c : code) EXPECT_NE(kCodeAlphabet.find(c), std::string_view::npos) << code;
    const CodeReading back = readLevelCode(code);
    // Stops the test here when nothing was read, since the lines below dereference the optional.
    ASSERT_TRUE(back.recipe) << code << ": " << back.message;
    EXPECT_EQ(back.recipe->version, r.version);
    EXPECT_EQ(back.recipe->band, r.band);
    EXPECT_EQ(back.recipe->seed, r.seed);
  }
  // As players type it: lower case, grouped.
  std::string code = levelCode(kRecipes[2]);
  // Ten characters become five, then " - ", then five, so the reader has to skip spaces and the
  // hyphen as well as fold case.
  std::string typed = code.substr(0, 5) + " - " + code.substr(5);
  for (auto& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_TRUE(opens(typed)) << typed;
}

TEST(LevelCode, EverySingleMistakeIsRefused) {
  for (const LevelRecipe& r : kRecipes) {
    const std::string code = levelCode(r);
    for (size_t i = 0; i < code.size(); ++i) {
      for (char c : kCodeAlphabet) {
        // Putting the same character back would give the good code, which opens.
        if (c == code[i]) continue;
        std::string changed = code;
        changed[i] = c;
        EXPECT_FALSE(opens(changed)) << code << " with position " << i << " changed: " << changed;
      }
      // For the last i, substr(i + 1) starts exactly at the end and yields an empty string, which
      // is allowed.
      EXPECT_FALSE(opens(code.substr(0, i) + code.substr(i + 1))) << code << " without position " << i;
      // Swapping equal neighbours changes nothing, and the last character has no right neighbour.
      if (i + 1 < code.size() && code[i] != code[i + 1]) {
        std::string swapped = code;
        std::swap(swapped[i], swapped[i + 1]);
        EXPECT_FALSE(opens(swapped)) << code << " swapped at " << i << ": " << swapped;
      }
    }
  }
}

TEST(LevelCode, SaysWhatIsWrong) {
  std::string good = levelCode(kRecipes[1]);
  std::string mistyped = good;
  // Takes 'A', or 'C' where an 'A' already stands, so the code is sure to differ from the good
  // one.
  mistyped[3] = mistyped[3] == 'A' ? 'C' : 'A';
  // `says` is only a fragment looked up in the message, so the wording around it may change. The
  // last two codes come from levelCode itself, so it is their version or band that is refused, not
  // the typing.
  const struct {
    std::string typed;
    const char* says;
  } cases[] = {
      {"", "Type a level code"},
      {good.substr(0, 9), "ten characters"},
      {good + "A", "ten characters"},
      {"O" + good.substr(1), "no \"O\""},
      {good.substr(0, 4) + "\x01" + good.substr(5), "not a level code"},
      {mistyped, "mistyped"},
      {levelCode({kGeneratorVersion + 1, 1, 7}), "newer version"},
      {levelCode({kGeneratorVersion, kBandCount + 1, 7}), "names no level"},
  };
  for (const auto& c : cases) {
    const CodeReading r = readLevelCode(c.typed);
    EXPECT_FALSE(r.recipe) << c.typed;
    EXPECT_NE(r.message.find(c.says), std::string::npos) << c.typed << " -> " << r.message;
  }
}
