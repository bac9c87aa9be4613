/*
 * Reads packs.json on the first call and lists each pack's level files; later calls return the
 * same table.
 */
#include "pack_files.h"

#include "build_info.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace bench {

const std::vector<PackFiles>& packFiles() {
  static const std::vector<PackFiles> packs = [] {
    namespace fs = std::filesystem;
    const fs::path content = TINTRAIL_SOURCE_CONTENT;
    std::ifstream in(content / "packs.json");
    const nlohmann::json list = nlohmann::json::parse(in).at("packs");
    std::vector<PackFiles> out;
    for (const auto& p : list) {
      PackFiles pack{p.at("id").get<std::string>(), {}};
      for (const auto& e : fs::directory_iterator(content / p.at("levels").get<std::string>()))
        if (e.is_regular_file() && e.path().extension() == ".json") pack.files.push_back(e.path().string());
      // directory_iterator promises no order, and heaviestPackLevel takes index j as level j + 1.
      // The sort compares text, so level_10 would precede level_2 without zero padding.
      std::sort(pack.files.begin(), pack.files.end());  // level_01, level_02, …
      out.push_back(std::move(pack));
    }
    return out;
  }();
  return packs;
}

}  // namespace bench
