// The level files of each pack of content/packs.json, for the benchmarks.
#pragma once
#include <string>
#include <vector>

namespace bench {

struct PackFiles {
  std::string id;
  std::vector<std::string> files;  // in level order
};

// Every pack in the order of content/packs.json (the first pack first).
const std::vector<PackFiles>& packFiles();

}  // namespace bench
