// Debug log: the latest lines are kept in memory for later queries by index
// and, when echo is on, every line is also written to stderr.
//
// Indices count every line ever written (from 0) and never go back; only
// the last kKeptLines stay readable, so a long run's memory stays flat.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class Log {
 public:
  static constexpr size_t kKeptLines = 4096;

  static void write(const std::string& line);
  // A line the user must see (a missing part of the installation): also
  // written to stderr when echo is off.
  static void warn(const std::string& line);
  // Lines from index `from` on (those still kept).
  static std::vector<std::string> since(size_t from);
  // The index the next line will get.
  static size_t size();
  // The index of the oldest line still kept.
  static size_t first();
  static void clear();
  static void setEcho(bool on);
};

}  // namespace eng
