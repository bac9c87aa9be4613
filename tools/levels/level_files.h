// The committed level files: content/levels/level_NN.json, NN = 01, 02, …
// The folder is the level scene's list of templates, so its files are the
// levels: there is no count kept anywhere else.
#pragma once
#include <string>
#include <vector>

namespace tintrail::levels {

struct LevelFile {
  int number = 0;
  std::string path;
};

// Files named level_NN.json in `dir`, in level order. `missing` gets the
// numbers below the highest that have no file (a gap moves every later
// level one template down).
std::vector<LevelFile> listLevelFiles(const std::string& dir, std::vector<int>* missing = nullptr);

}  // namespace tintrail::levels
