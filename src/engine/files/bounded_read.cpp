#include "engine/files/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "engine/files/file_result.h"
#include "engine/files/unique_fd.h"

namespace eng {

namespace {
ReadResult failed(ReadResult::Status s, std::string why) {
  ReadResult r;
  r.status = s;
  r.reason = std::move(why);
  return r;
}
std::string tooLarge(const std::string& path, size_t maxBytes) {
  return path + " is larger than " + std::to_string(maxBytes) + " bytes";
}
}  // namespace

ReadResult readFileBounded(const std::string& path, size_t maxBytes) {
  maxBytes = std::min(maxBytes, SIZE_MAX - 1);  // room for the one byte past the limit
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!fd.valid()) {
    if (errno == ENOENT) return failed(ReadResult::Status::NotFound, path + " does not exist");
    return failed(ReadResult::Status::Error, errnoReason("cannot open " + path));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failed(ReadResult::Status::Error, errnoReason("cannot stat " + path));
  if (!S_ISREG(st.st_mode)) return failed(ReadResult::Status::Error, path + " is not a regular file");
  if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxBytes)
    return failed(ReadResult::Status::TooLarge, tooLarge(path, maxBytes));

  ReadResult r;
  r.bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  // A file that reports its size is read up to that size. One that reports
  // none (as /proc files do) is read until its end, still held to the limit.
  const bool sizeKnown = st.st_size > 0;
  for (;;) {
    if (got == r.bytes.size()) {
      if (sizeKnown) break;
      if (r.bytes.size() > maxBytes) return failed(ReadResult::Status::TooLarge, tooLarge(path, maxBytes));
      r.bytes.resize(std::min(maxBytes + 1, std::max<size_t>(r.bytes.size() * 2, 512)));
    }
    ssize_t n = ::read(fd.get(), r.bytes.data() + got, r.bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed(ReadResult::Status::Error, errnoReason("cannot read " + path));
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > maxBytes) return failed(ReadResult::Status::TooLarge, tooLarge(path, maxBytes));
  r.bytes.resize(got);
  r.status = ReadResult::Status::Ok;
  return r;
}

}  // namespace eng
