#include "driver/line_reader.h"

namespace tintrail {

std::optional<RequestLine> LineReader::next() {
  RequestLine line;
  bool any = false;
  char c;
  while (in_.get(c)) {
    any = true;
    if (c == '\n') return line;
    if (line.tooLong) continue;  // read to the end of the line, keep nothing
    if (line.text.size() < maxLine_) {
      line.text.push_back(c);
    } else {
      line.tooLong = true;
      line.text.clear();
      line.text.shrink_to_fit();
    }
  }
  if (!any) return std::nullopt;
  return line;
}

}  // namespace tintrail
