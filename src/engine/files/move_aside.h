// Keeps a file the program cannot use: renames it to STEM.damaged-N with the
// first N (from 1) that is not taken, never replacing an existing file.
// STEM is the file's own path unless given (prefs.txt -> prefs.damaged-N);
// it must name the same folder.
#pragma once
#include <string>

#include "engine/files/file_result.h"

namespace eng {

struct MoveAsideResult {
  bool ok = false;
  std::string newPath;  // where the file now lives, on success
  std::string reason;   // why it could not be moved, on failure
};

MoveAsideResult moveAside(const std::string& path, const std::string& stem = {});

}  // namespace eng
