#include "app/data_folder.h"

#include "engine/app/application.h"
#include "engine/app/log.h"
#include "engine/files/folder_lock.h"
#include "engine/files/make_dirs.h"
#include "engine/files/stale_temporaries.h"
#include "engine/prefs/prefs.h"
#include "progress/progress_file.h"
#include "progress/save_system.h"

namespace tintrail {

DataFolder prepareDataFolder() {
  if (eng::App::dataPath().empty()) {
    eng::Log::write("data folder: none (no home folder): progress is kept in memory and cannot be saved");
    return DataFolder::Unlocked;
  }
  // A folder that cannot be made is not fatal: saves then fail, and the
  // game plays on with its progress in memory.
  if (eng::FileResult made = eng::makeDirs(eng::App::dataPath()); !made) {
    eng::Log::write("data folder: " + made.reason);
    return DataFolder::Unlocked;
  }
  // Held for the life of the process: two copies on one folder would each
  // write their own record over the other's.
  static eng::FolderLock lock;
  lock = eng::lockFolder(eng::App::dataPath(), kLockFileName);
  if (lock.status == eng::FolderLock::Status::Busy) return DataFolder::OtherCopy;
  if (!lock.held()) {
    eng::Log::write("data folder: " + lock.reason + "; playing on unlocked");
    return DataFolder::Unlocked;
  }
  // Only the owner clears temporaries: another copy's save may be under way.
  int removed = 0;
  for (const std::string& file : {SaveSystem::SavePath(), ProgressFile::Path(), eng::Prefs::filePath()})
    removed += eng::removeStaleTemporaries(file);
  if (removed > 0) eng::Log::write("data folder: removed " + std::to_string(removed) + " temporary files of cut-off saves");
  return DataFolder::Owned;
}

}  // namespace tintrail
