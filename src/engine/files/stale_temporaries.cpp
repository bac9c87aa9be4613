#include "engine/files/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/app/log.h"
#include "engine/files/file_result.h"
#include "engine/files/path_parts.h"
#include "engine/files/temporary_names.h"

namespace eng {

namespace {

constexpr time_t kOldSeconds = 60;

bool processGone(pid_t pid) {
  if (pid == ::getpid()) return true;  // this run has not saved yet: an old run's, under a reused id
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

int removeStaleTemporaries(const std::string& target) {
  const std::string folder = folderOf(target);
  const std::string name = nameOf(target);

  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return 0;  // no folder yet: nothing was left
  std::vector<std::string> stale;
  const time_t now = ::time(nullptr);
  while (dirent* e = ::readdir(dir.get())) {
    std::string entry = e->d_name;
    std::optional<pid_t> owner = temporaryOwner(entry, name);
    if (!owner) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir.get()), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
      continue;
    if (processGone(*owner) || now - st.st_mtime > kOldSeconds) stale.push_back(entry);
  }
  int removed = 0;
  for (const std::string& entry : stale) {
    if (::unlinkat(::dirfd(dir.get()), entry.c_str(), 0) == 0)
      ++removed;
    else
      Log::write(errnoReason("warning: cannot remove " + folder + "/" + entry));
  }
  return removed;
}

}  // namespace eng
