// The folder and the name of a file path ("a/b/c" -> "a/b" and "c"; "c" ->
// "." and "c"; "/c" -> "/" and "c").
#pragma once
#include <string>

namespace eng {

inline std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

inline std::string nameOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace eng
