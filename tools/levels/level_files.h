// The committed level files: content/levels/level_NN.json, NN = 01..49.
#pragma once
#include <string>
#include <vector>

namespace tintrail::levels {

inline constexpr int kLevelCount = 49;

struct LevelFile {
  int number = 0;
  std::string path;
};

// Files named level_NN.json in `dir`, in level order. `missing` gets the
// numbers 1..kLevelCount that have no file.
std::vector<LevelFile> listLevelFiles(const std::string& dir, std::vector<int>* missing = nullptr);

}  // namespace tintrail::levels
