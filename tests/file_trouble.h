// Trouble for the file layer, shared by the file, preference and save
// tests: special files under a file's name, and injected read errors.
#pragma once
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/files/file_faults.h"

namespace trouble {

// Something that is not a regular file, made under `path`.
struct SpecialFile {
  const char* name;
  std::function<void(const std::string& path)> make;
};

inline void makeSocket(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::close(fd);  // the name stays behind as a socket file
}

inline std::vector<SpecialFile> specialFiles() {
  namespace fs = std::filesystem;
  return {
      {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
      {"symlink to a FIFO",
       [](const std::string& p) {
         ::mkfifo((p + ".fifo").c_str(), 0644);
         fs::create_symlink(fs::path(p + ".fifo").filename(), p);
       }},
      {"folder", [](const std::string& p) { fs::create_directory(p); }},
      {"symlink to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
      {"socket", makeSocket},
      {"symlink loop", [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); }},
  };
}

// Makes every read step of files whose name ends with `suffix` fail with
// `err` (the first `times` steps of `step`; -1: every one) while in scope.
class Fault {
 public:
  Fault(eng::FileStep step, int err, const std::string& suffix, int times = -1) : left_(times) {
    eng::setFileFault([this, step, err, suffix](eng::FileStep s, const std::string& path) {
      if (s != step || !path.ends_with(suffix) || left_ == 0) return 0;
      if (left_ > 0) --left_;
      ++hits_;
      return err;
    });
  }
  ~Fault() { eng::setFileFault({}); }
  Fault(const Fault&) = delete;
  Fault& operator=(const Fault&) = delete;
  int hits() const { return hits_; }

 private:
  int left_;
  int hits_ = 0;
};

struct ReadError {
  const char* name;
  eng::FileStep step;
  int err;
};

// Errors a good file can meet on a bad day.
inline std::vector<ReadError> readErrors() {
  return {{"EIO on read", eng::FileStep::Read, EIO},
          {"EMFILE on open", eng::FileStep::Open, EMFILE},
          {"ENOMEM on open", eng::FileStep::Open, ENOMEM},
          {"EIO on stat", eng::FileStep::Stat, EIO},
          {"EACCES on open", eng::FileStep::Open, EACCES},
          {"ENFILE on read", eng::FileStep::Read, ENFILE}};
}

}  // namespace trouble
