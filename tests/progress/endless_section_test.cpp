// The progress book's endless section: absent until the run is played,
// back as written, and a section of the wrong shape refuses the book (kept
// aside as damaged).
#include <gtest/gtest.h>

#include <string>

#include "progress/progress_codec.h"

namespace {
// Wraps the section in an otherwise valid book, so a refusal can only come from the section
// itself.
ProgressDecodeResult decodeText(const std::string& endless) {
  const std::string text = R"({"format":"tintrail-progress","version":1,"sections":{"endless":)" + endless + "}}";
  return decodeProgress(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
std::string encodedText(const ProgressRecord& r) {
  const auto bytes = encodeProgress(r);
  return std::string(bytes.begin(), bytes.end());
}
}  // namespace

TEST(EndlessSection, AbsentUntilPlayedThenBackAsWritten) {
  ProgressRecord r;
  EXPECT_EQ(encodedText(r).find("endless"), std::string::npos);
  // Six different values, so two fields swapped in the codec would show; the salt is the largest
  // int32_t.
  r.endless = EndlessProgress{2147483647, 12, 4, 2, 9, 21};
  const auto back = decodeProgress(encodeProgress(r));
  // The book is tested before its section, because a refused book has no record to read endless
  // from.
  ASSERT_TRUE(back.record && back.record->endless);
  const EndlessProgress& e = *back.record->endless;
  EXPECT_EQ((std::vector<int32_t>{e.salt, e.level, e.band, e.fails, e.won, e.stars}),
            (std::vector<int32_t>{2147483647, 12, 4, 2, 9, 21}));
}

TEST(EndlessSection, WrongShapesRefuseTheBook) {
  // Accepted as it stands, which shows that a bad variant fails for its own change: level 0, a
  // negative salt, a band in quotes, half a fail, or no stars. An empty object and a list are
  // refused too.
  const std::string good = R"({"salt":5,"level":1,"band":1,"fails":0,"won":0,"stars":0})";
  EXPECT_TRUE(decodeText(good).record);
  for (const char* bad : {R"({})", R"({"salt":5,"level":0,"band":1,"fails":0,"won":0,"stars":0})",
                          R"({"salt":-1,"level":1,"band":1,"fails":0,"won":0,"stars":0})",
                          R"({"salt":5,"level":1,"band":"2","fails":0,"won":0,"stars":0})",
                          R"({"salt":5,"level":1,"band":1,"fails":0.5,"won":0,"stars":0})",
                          R"({"salt":5,"level":1,"band":1,"fails":0,"won":0})", R"([1])"})
    EXPECT_FALSE(decodeText(bad).record) << bad;
}
