#include "engine/files/file_result.h"

#include <cerrno>
#include <cstring>

namespace eng {

std::string errnoReason(const std::string& what) {
  int e = errno;
  return what + ": " + std::strerror(e);
}

}  // namespace eng
