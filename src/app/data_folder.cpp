#include "app/data_folder.h"

#include "engine/app/application.h"
#include "engine/app/log.h"
#include "engine/files/make_dirs.h"
#include "engine/files/stale_temporaries.h"
#include "engine/prefs/prefs.h"
#include "progress/save_system.h"

namespace tintrail {

void prepareDataFolder() {
  // A folder that cannot be made is not fatal: saves then fail, and the
  // game plays on with its progress in memory.
  if (eng::FileResult made = eng::makeDirs(eng::App::dataPath()); !made) {
    eng::Log::write("data folder: " + made.reason);
    return;
  }
  int removed = 0;
  for (const std::string& file : {SaveSystem::SavePath(), eng::Prefs::filePath()})
    removed += eng::removeStaleTemporaries(file);
  if (removed > 0) eng::Log::write("data folder: removed " + std::to_string(removed) + " temporary files of cut-off saves");
}

}  // namespace tintrail
