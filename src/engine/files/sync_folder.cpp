#include "engine/files/sync_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/files/unique_fd.h"

namespace eng {

FileResult syncFolder(const std::string& folder) {
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return FileResult::failure(errnoReason("cannot open folder " + folder));
  if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS)
    return FileResult::failure(errnoReason("cannot sync folder " + folder));
  return FileResult::success();
}

}  // namespace eng
