// Outcome of a file operation: success, or the reason it failed (for the
// debug log). Failures never throw.
#pragma once
#include <string>

namespace eng {

struct FileResult {
  bool ok = false;
  std::string reason;  // empty on success

  explicit operator bool() const { return ok; }
  static FileResult success() { return {true, {}}; }
  static FileResult failure(std::string why) { return {false, std::move(why)}; }
};

// "what: strerror(errno)" for the current errno.
std::string errnoReason(const std::string& what);

}  // namespace eng
