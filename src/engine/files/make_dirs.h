// Creates a folder and any missing parents (like mkdir -p). An existing
// folder is success; an existing non-folder on the way is a failure.
#pragma once
#include <string>

#include "engine/files/file_result.h"

namespace eng {

FileResult makeDirs(const std::string& path);

}  // namespace eng
