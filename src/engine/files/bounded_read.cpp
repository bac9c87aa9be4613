#include "engine/files/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>

#include "engine/files/file_faults.h"
#include "engine/files/file_result.h"
#include "engine/files/interrupted.h"
#include "engine/files/unique_fd.h"

namespace eng {

namespace {

using Status = ReadResult::Status;

// A failed read is tried this often in all, with these pauses in between:
// long enough for a busy file table or a short memory squeeze to pass,
// short enough not to stall a frame noticeably.
constexpr int kAttempts = 3;
constexpr std::chrono::milliseconds kPauses[kAttempts - 1] = {std::chrono::milliseconds(5),
                                                              std::chrono::milliseconds(25)};

ReadResult failed(Status s, std::string why) {
  ReadResult r;
  r.status = s;
  r.reason = std::move(why);
  return r;
}
std::string tooLarge(const std::string& path, size_t maxBytes) {
  return path + " is larger than " + std::to_string(maxBytes) + " bytes";
}
std::string notRegular(const std::string& path) { return path + " is not a regular file"; }

// The system call's result, or -1 with errno set when a fault is injected.
template <typename Call>
auto checked(FileStep step, const std::string& path, Call call) -> decltype(call()) {
  if (int e = injectedFileFault(step, path)) {
    errno = e;
    return -1;
  }
  return call();
}

ReadResult readOnce(const std::string& path, size_t maxBytes) {
  // Look before opening: opening a FIFO waits for a writer, and opening a
  // device can have effects of its own.
  struct stat st {};
  if (checked(FileStep::Stat, path, [&] { return ::stat(path.c_str(), &st); }) != 0) {
    if (errno == ENOENT) return failed(Status::NotFound, path + " does not exist");
    if (errno == ELOOP) return failed(Status::NotRegular, path + " is a symlink loop");
    return failed(Status::Error, errnoReason("cannot open " + path));
  }
  if (!S_ISREG(st.st_mode)) return failed(Status::NotRegular, notRegular(path));

  // The name may have changed since: O_NONBLOCK keeps a FIFO swapped in
  // from blocking the open, and fstat checks what was opened.
  UniqueFd fd(checked(FileStep::Open, path,
                      [&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK); }));
  if (!fd.valid()) {
    if (errno == ENOENT) return failed(Status::NotFound, path + " does not exist");
    if (errno == ENXIO || errno == ELOOP) return failed(Status::NotRegular, notRegular(path));
    return failed(Status::Error, errnoReason("cannot open " + path));
  }
  if (::fstat(fd.get(), &st) != 0) return failed(Status::Error, errnoReason("cannot look at " + path));
  if (!S_ISREG(st.st_mode)) return failed(Status::NotRegular, notRegular(path));
  if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxBytes)
    return failed(Status::TooLarge, tooLarge(path, maxBytes));

  ReadResult r;
  r.bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  // A file that reports its size is read up to that size. One that reports
  // none (as /proc files do) is read until its end, still held to the limit.
  const bool sizeKnown = st.st_size > 0;
  for (;;) {
    if (got == r.bytes.size()) {
      if (sizeKnown) break;
      if (r.bytes.size() > maxBytes) return failed(Status::TooLarge, tooLarge(path, maxBytes));
      r.bytes.resize(std::min(maxBytes + 1, std::max<size_t>(r.bytes.size() * 2, 512)));
    }
    ssize_t n = retryInterrupted([&] {
      return checked(FileStep::Read, path, [&] { return ::read(fd.get(), r.bytes.data() + got, r.bytes.size() - got); });
    });
    if (n < 0) return failed(Status::Error, errnoReason("cannot read " + path));
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > maxBytes) return failed(Status::TooLarge, tooLarge(path, maxBytes));
  r.bytes.resize(got);
  r.status = Status::Ok;
  return r;
}

}  // namespace

ReadResult readFileBounded(const std::string& path, size_t maxBytes) {
  maxBytes = std::min(maxBytes, SIZE_MAX - 1);  // room for the one byte past the limit
  ReadResult r = readOnce(path, maxBytes);
  for (int attempt = 1; attempt < kAttempts && r.status == Status::Error; ++attempt) {
    std::this_thread::sleep_for(kPauses[attempt - 1]);
    r = readOnce(path, maxBytes);
  }
  if (r.status == Status::Error) r.reason += " (tried " + std::to_string(kAttempts) + " times)";
  return r;
}

}  // namespace eng
