// Flushes a folder's entries to disk, so that a file created or renamed in
// it (or a folder made in it) survives a power cut. File systems that
// cannot sync folders count as success.
#pragma once
#include <string>

#include "engine/files/file_result.h"

namespace eng {

FileResult syncFolder(const std::string& folder);

}  // namespace eng
