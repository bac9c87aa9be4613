// A seam for tests: makes the file layer's reads fail the way a sick disk,
// a full file table or a short memory would, without needing one.
#pragma once
#include <functional>
#include <string>

namespace eng {

enum class FileStep { Stat, Open, Read };

// Returns the errno the step should fail with, or 0 to let it run.
using FileFault = std::function<int(FileStep step, const std::string& path)>;

// Installs a fault (an empty function removes it). Tests only.
void setFileFault(FileFault fault);
// The errno to fail this step with (0 when no fault is installed).
int injectedFileFault(FileStep step, const std::string& path);

}  // namespace eng
