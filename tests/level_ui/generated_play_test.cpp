// A generated level expected ahead (the calendar open on its day) is the
// level the tap then opens, the same file as one made on the spot; another
// level opened instead is that other level.
#include <gtest/gtest.h>

#include "generator/generator.h"
#include "level_ui/generated_play.h"
#include "level_ui/level_maker.h"

using tintrail::generator::LevelRecipe;

TEST(GeneratedPlay, OpensTheLevelAskedForWhateverWasExpected) {
  auto& play = level_ui::GeneratedPlay::instance();
  const LevelRecipe a{tintrail::generator::kGeneratorVersion, 2, 7}, b{tintrail::generator::kGeneratorVersion, 2, 8};
  const std::string textA = level_ui::makeGeneratedLevel(a)->text, textB = level_ui::makeGeneratedLevel(b)->text;
  ASSERT_NE(textA, textB);

  play.expect(a);
  ASSERT_TRUE(play.start(a));
  EXPECT_EQ(play.current().text, textA);
  EXPECT_EQ(play.current().code, level_ui::makeGeneratedLevel(a)->code);

  play.expect(a);  // expected, then another one opened
  ASSERT_TRUE(play.start(b));
  EXPECT_EQ(play.current().text, textB);
  ASSERT_TRUE(play.start(a));  // nothing expected: made on the spot
  EXPECT_EQ(play.current().text, textA);

  std::string why;
  EXPECT_FALSE(play.start({tintrail::generator::kGeneratorVersion + 1, 1, 1}, &why));
  EXPECT_NE(why.find("generator versions"), std::string::npos) << why;
  play.stop();
}
