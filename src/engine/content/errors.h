// A content file that cannot be used: names the file, the JSON path inside
// it and the reason. The program turns it into exit code 3.
#pragma once
#include <stdexcept>
#include <string>

namespace eng {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string path, std::string reason)
      : std::runtime_error(file + ": " + (path.empty() ? "/" : path) + ": " + reason),
        file_(std::move(file)), path_(std::move(path)), reason_(std::move(reason)) {}
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_, path_, reason_;
};

}  // namespace eng
