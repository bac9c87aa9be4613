// The data folder at start: created if missing (its parents synced, so the
// folder survives a power cut) and cleared of the temporary files that
// saves cut off by a crash or a kill left behind.
#pragma once

namespace tintrail {

void prepareDataFolder();

}  // namespace tintrail
