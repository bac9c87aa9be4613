#include "engine/files/move_aside.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "engine/app/host.h"

namespace eng {

namespace {

constexpr int kMaxTries = 10000;

// rename() would silently replace an older damaged copy; this refuses to.
int renameNoReplace(const char* from, const char* to) {
#if defined(RENAME_NOREPLACE)  // glibc; the browser's C library has no renameat2
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  // File systems without RENAME_NOREPLACE: link() also refuses an existing
  // name; the original is removed only once the new name holds the data.
  if (::link(from, to) == 0) return ::unlink(from);
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS) return -1;
  // No hard links either (the browser's in-memory file system): look, then
  // rename. Only a second writer racing us could slip in between, and the
  // only file systems like this are single-process.
  if (::access(to, F_OK) == 0) {
    errno = EEXIST;
    return -1;
  }
  if (errno != ENOENT) return -1;
  return ::rename(from, to);
}

}  // namespace

MoveAsideResult moveAside(const std::string& path, const std::string& stem) {
  MoveAsideResult r;
  for (int n = 1; n <= kMaxTries; ++n) {
    std::string target = (stem.empty() ? path : stem) + ".damaged-" + std::to_string(n);
    if (renameNoReplace(path.c_str(), target.c_str()) == 0) {
      r.ok = true;
      Host::fileReplaced(target);
      r.newPath = std::move(target);
      return r;
    }
    if (errno != EEXIST) {
      r.reason = errnoReason("cannot move " + path + " aside");
      return r;
    }
  }
  r.reason = "cannot move " + path + " aside: " + std::to_string(kMaxTries) + " damaged copies already kept";
  return r;
}

}  // namespace eng
