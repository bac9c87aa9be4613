// Joins a path named by content (relative, forward slashes) onto the content
// folder. Content comes from files a player can edit, so absolute paths and
// ".." steps are refused rather than followed out of the folder.
#pragma once
#include <string>

namespace eng {

// Empty when `relative` is not a plain relative path inside the folder.
std::string resolveContentPath(const std::string& root, const std::string& relative);

}  // namespace eng
