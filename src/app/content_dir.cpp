#include "app/content_dir.h"

#include "build_info.h"

namespace tintrail {

namespace fs = std::filesystem;

std::vector<fs::path> contentCandidates(const fs::path& programDir) {
  return {programDir / "content", (programDir / TINTRAIL_CONTENT_FROM_PROGRAM).lexically_normal(),
          fs::path(TINTRAIL_SOURCE_CONTENT)};
}

ContentSearch findContentDir(const char* argv0) {
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  ContentSearch s;
  for (const fs::path& c : contentCandidates(exe.parent_path())) {
    s.tried.push_back(c.string());
    if (s.found.empty() && fs::is_regular_file(c / "scenes.json", ec)) s.found = c.string();
  }
  return s;
}

}  // namespace tintrail
