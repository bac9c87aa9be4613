// One running copy per folder: an exclusive lock on a file in the folder,
// held for as long as the process lives. The lock belongs to the open file
// (flock), so the system lets go of it when the process ends in any way,
// a kill -9 included: a lock is never left behind by a copy that is gone.
#pragma once
#include <string>

#include "engine/files/unique_fd.h"

namespace eng {

struct FolderLock {
  enum class Status {
    Held,        // this process owns the folder until it ends
    Busy,        // another process holds the lock
    Unavailable  // no lock could be made (no folder, a read-only one): reason says why
  };
  Status status = Status::Unavailable;
  std::string reason;
  UniqueFd fd;  // open while held

  bool held() const { return status == Status::Held; }
};

// Takes the lock on `folder`/`fileName` without waiting; the file is made
// if it is missing and never removed (removing it would let a second copy
// lock a new file under the same name while the first still holds the old).
FolderLock lockFolder(const std::string& folder, const std::string& fileName);

}  // namespace eng
