// The plan search's table of what it knows of two routes: both ways round,
// across the 64-route blocks of a row, and nothing known until written.
#include <gtest/gtest.h>

#include "solver/pair_verdicts.h"

using tintrail::solver::PairVerdicts;

TEST(PairVerdicts, ReadsBackBothWaysRoundAcrossBlocks) {
  PairVerdicts v;
  v.reset({1, 64, 65, 130});
  EXPECT_EQ(v.row(1, 0, 2), nullptr);  // nothing written for these balls yet
  struct Case {
    int i, ci, j, cj;
    PairVerdicts::Verdict verdict;
  };
  const Case cases[] = {
      {1, 0, 2, 0, PairVerdicts::kApart},   {1, 63, 2, 63, PairVerdicts::kMeet},
      {1, 63, 2, 64, PairVerdicts::kApart}, {2, 64, 3, 129, PairVerdicts::kMeet},
      {3, 127, 2, 1, PairVerdicts::kApart}, {0, 0, 3, 64, PairVerdicts::kMeet},
  };
  for (const Case& c : cases) v.set(c.i, c.ci, c.j, c.cj, c.verdict);
  for (const Case& c : cases) {
    EXPECT_EQ(v.get(c.i, c.ci, c.j, c.cj), c.verdict) << c.i << ":" << c.ci << " " << c.j << ":" << c.cj;
    EXPECT_EQ(v.get(c.j, c.cj, c.i, c.ci), c.verdict) << c.j << ":" << c.cj << " " << c.i << ":" << c.ci;
  }
  // Neighbours in the same words stay unknown.
  EXPECT_EQ(v.get(1, 63, 2, 62), PairVerdicts::kUnknown);
  EXPECT_EQ(v.get(1, 62, 2, 63), PairVerdicts::kUnknown);
  EXPECT_EQ(v.get(3, 129, 2, 63), PairVerdicts::kUnknown);
  EXPECT_EQ(v.get(0, 0, 3, 0), PairVerdicts::kUnknown);

  // The row of route 63 of ball 1 against ball 2: the apart word, then the meet word, per block.
  const uint64_t* row = v.row(1, 63, 2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row[0], 0u);
  EXPECT_EQ(row[1], uint64_t{1} << 63);
  EXPECT_EQ(row[2], 1u);
  EXPECT_EQ(row[3], 0u);

  // A verdict written again replaces the old one; reset forgets them all.
  v.set(2, 63, 1, 63, PairVerdicts::kApart);
  EXPECT_EQ(v.get(1, 63, 2, 63), PairVerdicts::kApart);
  v.reset({1, 64, 65, 130});
  EXPECT_EQ(v.get(1, 63, 2, 63), PairVerdicts::kUnknown);
}
