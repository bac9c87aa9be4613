// Request lines read from a stream for the automation driver, bounded: at
// most `maxLine` bytes of any one line are kept; a longer line is read to
// its end with its bytes dropped as they come, and reported as too long.
// The headless driver reads with it directly, the window's driver on a
// thread of its own (window_run.cpp); both answer lines the same way
// (Driver::answer).
#pragma once
#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace tintrail {

struct RequestLine {
  std::string text;      // empty when too long
  bool tooLong = false;
};

class LineReader {
 public:
  static constexpr size_t kMaxLine = 1u << 20;

  explicit LineReader(std::istream& in, size_t maxLine = kMaxLine) : in_(in), maxLine_(maxLine) {}
  // The next line without its '\n', or none at the end of input (a last
  // line without '\n' still counts).
  std::optional<RequestLine> next();
  size_t maxLine() const { return maxLine_; }

 private:
  std::istream& in_;
  size_t maxLine_;
};

}  // namespace tintrail
