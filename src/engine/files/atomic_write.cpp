#include "engine/files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/app/host.h"
#include "engine/app/log.h"
#include "engine/files/interrupted.h"
#include "engine/files/path_parts.h"
#include "engine/files/sync_folder.h"
#include "engine/files/temporary_names.h"
#include "engine/files/unique_fd.h"

namespace eng {

namespace {

bool writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = retryInterrupted([&] { return ::write(fd, data, size); });
    if (n < 0) return false;  // errno says why
    if (n == 0) {  // no progress and no error: treat as a full disk
      errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// True when the file at `path` holds exactly `bytes` (a regular file of
// that size whose contents compare equal).
bool alreadyHolds(const std::string& path, std::span<const uint8_t> bytes) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  struct stat st;
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) != bytes.size())
    return false;
  uint8_t buf[4096];
  size_t at = 0;
  while (at < bytes.size()) {
    ssize_t n = retryInterrupted([&] { return ::read(fd.get(), buf, std::min(sizeof buf, bytes.size() - at)); });
    if (n <= 0 || std::memcmp(buf, bytes.data() + at, static_cast<size_t>(n)) != 0) return false;
    at += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

FileResult replaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  if (path.empty() || path.back() == '/') return FileResult::failure("no file name in '" + path + "'");
  // Saving what the file already holds changes nothing on disk: no write,
  // no sync (the game saves its record after every step, changed or not).
  if (alreadyHolds(path, bytes)) return FileResult::success();

  // A temporary name nobody else holds, in the target's own folder so that
  // the final rename stays on one file system. O_EXCL refuses a name that
  // exists; the process id and a counter make a clash unlikely to begin with.
  static std::atomic<uint64_t> counter{0};
  UniqueFd fd;
  std::string tmp;
  for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
    tmp = temporaryName(path, ::getpid(), counter.fetch_add(1));
    fd = UniqueFd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd.valid() && errno != EEXIST) break;
  }
  if (!fd.valid()) return FileResult::failure(errnoReason("cannot create temporary file for " + path));

  auto fail = [&](const std::string& what) {
    FileResult r = FileResult::failure(errnoReason(what));
    fd.reset();
    ::unlink(tmp.c_str());
    return r;
  };

  if (!writeAll(fd.get(), bytes.data(), bytes.size())) return fail("cannot write " + tmp);
  if (::fsync(fd.get()) != 0) return fail("cannot sync " + tmp);
  if (fd.close() != 0) {
    FileResult r = FileResult::failure(errnoReason("cannot close " + tmp));
    ::unlink(tmp.c_str());
    return r;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    FileResult r = FileResult::failure(errnoReason("cannot rename over " + path));
    ::unlink(tmp.c_str());
    return r;
  }

  // The new file is in place; syncing the folder makes the rename durable.
  // A folder that cannot be synced does not undo the replace, so this is
  // only worth a warning.
  if (FileResult synced = syncFolder(folderOf(path)); !synced) Log::write("warning: " + synced.reason);
  Host::fileReplaced(path);
  return FileResult::success();
}

FileResult replaceFileAtomically(const std::string& path, const std::string& text) {
  return replaceFileAtomically(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace eng
