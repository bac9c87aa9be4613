#include "engine/files/make_dirs.h"

#include <sys/stat.h>

#include <cerrno>

#include "engine/app/log.h"
#include "engine/files/path_parts.h"
#include "engine/files/sync_folder.h"

namespace eng {

namespace {
bool isDir(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

FileResult makeDirs(const std::string& path) {
  if (path.empty()) return FileResult::failure("empty folder path");
  if (isDir(path)) return FileResult::success();  // the usual case: one call
  // Walk the path one component at a time, creating what is missing.
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos != path.size() && path[pos] != '/') continue;
    std::string prefix = path.substr(0, pos);
    if (prefix.empty() || prefix.back() == '/') continue;
    if (::mkdir(prefix.c_str(), 0755) == 0) {
      // The new folder's name lives in its parent: sync it, or a power cut
      // can take the folder (and every file saved in it) away again.
      if (FileResult synced = syncFolder(folderOf(prefix)); !synced) Log::write("warning: " + synced.reason);
      continue;
    }
    const int err = errno;
    if (err == EEXIST && isDir(prefix)) continue;
    errno = err;
    if (err == EEXIST) return FileResult::failure(prefix + " exists and is not a folder");
    return FileResult::failure(errnoReason("cannot create folder " + prefix));
  }
  return FileResult::success();
}

}  // namespace eng
