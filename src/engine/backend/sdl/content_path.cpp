#include "engine/backend/sdl/content_path.h"

#include <sstream>

namespace eng {

std::string resolveContentPath(const std::string& root, const std::string& relative) {
  if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string::npos ||
      relative.find('\0') != std::string::npos)
    return {};
  std::stringstream parts(relative);
  for (std::string part; std::getline(parts, part, '/');)
    if (part == "..") return {};
  if (root.empty()) return relative;
  return root.back() == '/' ? root + relative : root + "/" + relative;
}

}  // namespace eng
