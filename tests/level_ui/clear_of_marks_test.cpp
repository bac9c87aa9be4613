#include <gtest/gtest.h>

#include <vector>

#include "level_ui/clear_of_marks.h"

namespace {

using level_ui::clearCentre;
using level_ui::Span;

// The fail panel's frame: 480 high at 40 above the middle of a board whose
// band runs from above the banner to the top, a gap of 40 off each mark.
TEST(ClearCentre, StaysHomeWhenClearElseTheNearestHeightOffEveryMark) {
  const Span board{-790, 944};
  struct Case {
    const char* what;
    Span band;
    std::vector<Span> marks;
    float expected;
  };
  const Case cases[] = {
      {"no mark", board, {}, 40},
      {"a mark well above the frame", board, {{600, 878}}, 40},
      {"a mark a gap above the frame's top", board, {{320, 598}}, 40},
      {"a mark under the frame: below it, the nearer side", board, {{0, 278}}, -280},
      {"a mark low in the frame: above it", board, {{-180, 98}}, 378},
      {"no room above the mark: below it", {-790, 600}, {{-100, 178}}, -380},
      {"two marks: the room between is too small", board, {{600, 878}, {-60, 218}}, -340},
      {"room between two marks without the gap only", board, {{-560, -282}, {260, 538}}, 20},
      {"no clear height: the least covered", {-300, 300}, {{150, 400}}, -60},
      {"a band lower than the frame holds it centred", {-100, 100}, {{-50, 50}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float at = clearCentre(40, 240, c.band, c.marks, 40);
    EXPECT_FLOAT_EQ(at, c.expected);
    if (c.band.hi - c.band.lo >= 480) {
      EXPECT_GE(at - 240, c.band.lo);
      EXPECT_LE(at + 240, c.band.hi);
    }
  }
}

}  // namespace
