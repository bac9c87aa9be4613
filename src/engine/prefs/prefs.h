// Integer preferences by string key, kept in "prefs.txt" in the data folder.
//
// Loaded once, on first use; every set rewrites the whole file atomically.
// A file whose bytes are not preferences (or that is not a regular file)
// is kept aside as prefs.damaged-N and the store starts empty. A file that
// cannot be read at all (after a few tries) is left as it is and never
// written over this run; the store starts empty and lives in memory. A set
// that would make the file larger than the reader accepts is refused.
// Nothing here throws.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Prefs {
 public:
  static bool hasKey(const std::string& key);
  static int getInt(const std::string& key);  // absent keys read 0
  static void setInt(const std::string& key, int value);
  static const std::map<std::string, int>& all();

  // Forget what is in memory; the next access reads the file again (tests).
  static void reset();
  static std::string filePath();

  // The file format, exposed for tests and tools.
  static std::string encode(const std::map<std::string, int>& values);
  static std::optional<std::map<std::string, int>> decode(std::string_view text, std::string* reason);
};

}  // namespace eng
