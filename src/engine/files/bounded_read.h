// Reads a whole small file, refusing anything above a size limit without
// reading it whole (the limit is checked against the size the file reports
// and again while reading, for files whose size is not known up front).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct ReadResult {
  enum class Status { Ok, NotFound, TooLarge, Error };
  Status status = Status::Error;
  std::vector<uint8_t> bytes;  // only for Ok
  std::string reason;          // empty for Ok

  bool ok() const { return status == Status::Ok; }
};

ReadResult readFileBounded(const std::string& path, size_t maxBytes);

}  // namespace eng
