// The data folder at start: created if missing (its parents synced, so the
// folder survives a power cut), locked for this process (one running copy
// owns a data folder) and cleared of the temporary files that saves cut off
// by a crash or a kill left behind.
#pragma once
#include <string>

namespace tintrail {

// The lock file in the data folder; never removed.
inline constexpr const char* kLockFileName = "running.lock";

enum class DataFolder {
  Owned,        // this process holds the folder's lock until it ends
  Unlocked,     // no lock could be taken (no folder, say): saves fail, play goes on in memory
  OtherCopy,    // another running copy owns the folder
};

DataFolder prepareDataFolder();

}  // namespace tintrail
