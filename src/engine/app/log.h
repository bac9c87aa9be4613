// Debug log: every line is kept in memory (numbered from 0, for later
// queries by index) and, when echo is on, also written to stderr.
#pragma once
#include <string>
#include <vector>

namespace eng {

class Log {
 public:
  static void write(const std::string& line);
  // Lines from index `from` on.
  static std::vector<std::string> since(size_t from);
  static size_t size();
  static void clear();
  static void setEcho(bool on);
};

}  // namespace eng
