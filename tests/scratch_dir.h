// A fresh folder under the system's temporary folder for one test, removed
// (with everything in it, also after a test took its permissions away) when
// the object goes.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix = "tintrail") {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~ScratchDir() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::filesystem::path operator/(const std::string& rel) const { return std::filesystem::path(path_) / rel; }

 private:
  std::string path_;
};

}  // namespace testing_support
