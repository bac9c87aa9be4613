// Reads a whole small file, refusing anything above a size limit without
// reading it whole (the limit is checked against the size the file reports
// and again while reading, for files whose size is not known up front).
//
// Only regular files are read. Anything else under the name (a FIFO, a
// device, a socket, a folder, a symlink to one of those or a symlink loop)
// is refused before it is opened, and the open itself never blocks, so a
// FIFO cannot hang the caller.
//
// A read that fails (the disk reports an error, no file handle or memory is
// free) is tried a few more times before it is reported as Error. Error
// says nothing about the file's bytes: callers must not treat it as damage.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct ReadResult {
  enum class Status {
    Ok,
    NotFound,
    TooLarge,    // over the limit: never read
    NotRegular,  // not a regular file: never read
    Error,       // could not be read (yet); the file may be fine
  };
  Status status = Status::Error;
  std::vector<uint8_t> bytes;  // only for Ok
  std::string reason;          // empty for Ok

  bool ok() const { return status == Status::Ok; }
  // There is something under the name that can never be read as it stands.
  bool unusable() const { return status == Status::TooLarge || status == Status::NotRegular; }
};

ReadResult readFileBounded(const std::string& path, size_t maxBytes);

}  // namespace eng
