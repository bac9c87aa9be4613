// The progress book's daily section: the days won come back as written,
// and a section of the wrong shape refuses the book (kept aside as damaged).
#include <gtest/gtest.h>

#include <string>

#include "progress/progress_codec.h"

namespace {
ProgressDecodeResult decodeText(const std::string& daily) {
  const std::string text = R"({"format":"tintrail-progress","version":1,"sections":{"dailies":)" + daily + "}}";
  return decodeProgress(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
}  // namespace

TEST(DailySection, DaysWonRoundTrip) {
  ProgressRecord r;
  r.dailyWon = {0, 20470, 20471, 2147483647};
  const auto bytes = encodeProgress(r);
  const auto back = decodeProgress(bytes);
  ASSERT_TRUE(back.record);
  EXPECT_EQ(back.record->dailyWon, r.dailyWon);
}

TEST(DailySection, WrongShapesRefuseTheBook) {
  EXPECT_TRUE(decodeText(R"({"won":[20470]})").record);
  for (const char* bad : {R"({})", R"({"won":20470})", R"({"won":[-1]})", R"({"won":["20470"]})",
                          R"({"won":[1.5]})", R"({"won":[2147483648]})"})
    EXPECT_FALSE(decodeText(bad).record) << bad;
}
