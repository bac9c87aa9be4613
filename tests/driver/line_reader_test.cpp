// The driver's request lines: bounded whatever arrives, the same answers
// from the headless driver's loop and from the window's reader thread.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/line_reader.h"
#include "harness.h"

namespace {

using tintrail::LineReader;
using tintrail::RequestLine;

std::vector<RequestLine> readAll(const std::string& input, size_t maxLine) {
  std::istringstream in(input);
  LineReader reader(in, maxLine);
  std::vector<RequestLine> out;
  while (auto l = reader.next()) out.push_back(*l);
  return out;
}

TEST(LineReader, KeepsAtMostTheLimitAndReadsPastALongLine) {
  struct Case {
    std::string input;
    std::vector<std::pair<std::string, bool>> lines;  // text, too long
  };
  for (const Case& c : {Case{"", {}},
                        Case{"a\nbb\n", {{"a", false}, {"bb", false}}},
                        Case{"last", {{"last", false}}},
                        Case{"\n\n", {{"", false}, {"", false}}},
                        Case{"12345\n123456\nok", {{"12345", false}, {"", true}, {"ok", false}}},
                        Case{std::string(100000, 'x') + "\nafter\n", {{"", true}, {"after", false}}}}) {
    SCOPED_TRACE(c.input.substr(0, 20));
    std::vector<RequestLine> got = readAll(c.input, 5);
    ASSERT_EQ(got.size(), c.lines.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.lines[i].first);
      EXPECT_EQ(got[i].tooLong, c.lines[i].second);
      EXPECT_LE(got[i].text.capacity(), 64u) << "nothing of a long line is kept";
    }
  }
}

TEST(LineReader, TheDriverAnswersEachLineOnceAndRefusesALongOne) {
  testing_support::Harness h;
  tintrail::Driver d(*h.engine);
  std::istringstream in("{\"op\":\"requests\"}\n" + std::string(64, 'x') + "\n  \n{\"op\":\"nothing\"}");
  std::ostringstream out;
  d.serve(in, out, 32);
  std::vector<std::string> answers;
  std::istringstream lines(out.str());
  for (std::string l; std::getline(lines, l);) answers.push_back(l);
  ASSERT_EQ(answers.size(), 3u) << out.str();  // the blank line asks nothing
  EXPECT_NE(answers[0].find("\"ok\":true"), std::string::npos);
  EXPECT_NE(answers[1].find("line longer than 32 bytes"), std::string::npos);
  EXPECT_NE(answers[2].find("unknown request"), std::string::npos);
}

}  // namespace
