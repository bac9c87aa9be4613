// Where the program looks for its content when no --content is given.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tintrail {

// In order: a content/ folder next to the program (an unpacked archive, the
// browser build's preloaded files), the installed share folder relative to
// the program (/usr/games/tintrail -> /usr/share/games/tintrail), and the
// source tree the program was built from.
std::vector<std::filesystem::path> contentCandidates(const std::filesystem::path& programDir);

struct ContentSearch {
  std::string found;               // empty when no candidate holds a scenes.json
  std::vector<std::string> tried;  // every folder looked at, in order
};

// Resolves the running program (argv0 only when /proc/self/exe is not
// readable) and takes the first candidate that holds a scenes.json.
ContentSearch findContentDir(const char* argv0);

}  // namespace tintrail
