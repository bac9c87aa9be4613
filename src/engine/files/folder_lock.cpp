#include "engine/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "engine/files/file_result.h"

namespace eng {

FolderLock lockFolder(const std::string& folder, const std::string& fileName) {
  FolderLock out;
  const std::string path = folder + "/" + fileName;
  // O_CLOEXEC: a program started from the game must not inherit the lock
  // and keep the folder after the game has ended.
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644));
  if (!fd.valid() && (errno == EACCES || errno == EROFS))
    fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.valid()) {
    out.reason = errnoReason("cannot open " + path);
    return out;
  }
  // LOCK_NB: the call never sleeps, so it is not cut short by a signal.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      out.status = FolderLock::Status::Busy;
      out.reason = path + " is locked by another process";
    } else {
      out.reason = errnoReason("cannot lock " + path);
    }
    return out;
  }
  out.status = FolderLock::Status::Held;
  out.fd = std::move(fd);
  return out;
}

}  // namespace eng
