#include "level_files.h"

#include <algorithm>
#include <filesystem>
#include <regex>

namespace tintrail::levels {

std::vector<LevelFile> listLevelFiles(const std::string& dir, std::vector<int>* missing) {
  namespace fs = std::filesystem;
  std::vector<LevelFile> out;
  static const std::regex kName(R"(level_(\d{2})\.json)");
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::smatch m;
    std::string name = e.path().filename().string();
    if (e.is_regular_file() && std::regex_match(name, m, kName)) out.push_back({std::stoi(m[1]), e.path().string()});
  }
  std::sort(out.begin(), out.end(), [](const LevelFile& a, const LevelFile& b) { return a.number < b.number; });
  if (missing) {
    missing->clear();
    for (int n = 1; !out.empty() && n < out.back().number; ++n)
      if (std::none_of(out.begin(), out.end(), [n](const LevelFile& f) { return f.number == n; })) missing->push_back(n);
  }
  return out;
}

}  // namespace tintrail::levels
