#include "engine/files/file_faults.h"

namespace eng {

namespace {
FileFault& fault() {
  static FileFault f;
  return f;
}
}  // namespace

void setFileFault(FileFault f) { fault() = std::move(f); }

int injectedFileFault(FileStep step, const std::string& path) { return fault() ? fault()(step, path) : 0; }

}  // namespace eng
