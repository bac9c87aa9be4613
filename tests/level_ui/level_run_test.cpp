#include <gtest/gtest.h>

#include "level_ui/level_run.h"

namespace {

using Outcome = LevelRun::Outcome;

TEST(LevelRunTest, TheFirstOutcomeHolds) {
  struct Case {
    Outcome first, second;
  };
  const Case cases[] = {{Outcome::Won, Outcome::Won},
                        {Outcome::Won, Outcome::Failed},
                        {Outcome::Failed, Outcome::Won},
                        {Outcome::Failed, Outcome::Failed}};
  for (const Case& c : cases) {
    LevelRun run;
    run.begin();
    EXPECT_TRUE(run.playing());
    EXPECT_TRUE(run.decide(c.first));
    EXPECT_FALSE(run.playing());
    EXPECT_FALSE(run.decide(c.second));
    EXPECT_EQ(run.outcome(), c.first);
  }
}

TEST(LevelRunTest, AnEndedRunDecidesNothingAndTheNextOneStartsClean) {
  LevelRun run;
  run.begin();
  int first = run.id();
  EXPECT_TRUE(run.decide(Outcome::Won));
  EXPECT_TRUE(run.recordWin(true));
  EXPECT_FALSE(run.recordWin(false));  // once per run
  EXPECT_TRUE(run.raisedCurrentLevel());
  run.end();
  EXPECT_TRUE(run.over());
  EXPECT_FALSE(run.decide(Outcome::Failed));

  run.begin();
  EXPECT_NE(run.id(), first);
  EXPECT_TRUE(run.playing());
  EXPECT_FALSE(run.winRecorded());
  EXPECT_FALSE(run.raisedCurrentLevel());
  EXPECT_FALSE(run.recordWin(false));  // no win decided yet
  run.end();
  EXPECT_FALSE(run.decide(Outcome::Won));
  EXPECT_FALSE(run.recordWin(false));
}

}  // namespace
