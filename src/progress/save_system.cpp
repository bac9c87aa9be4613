#include "progress/save_system.h"

#include "engine/app/application.h"
#include "engine/app/log.h"
#include "engine/files/atomic_write.h"
#include "engine/files/bounded_read.h"
#include "engine/files/make_dirs.h"
#include "engine/files/move_aside.h"
#include "progress/save_codec.h"

std::string SaveSystem::SavePath() { return eng::App::dataPath() + "/player.dat"; }

void SaveSystem::SavePlayer(const Player& player) {
  // A Player that was never loaded holds zeros: writing it would wipe the
  // player's progress, so it is refused rather than saved.
  if (!player.purchasedList) {
    eng::Log::write("save: not saved: the record was never loaded");
    return;
  }
  PlayerData data(player);
  eng::FileResult r = eng::makeDirs(eng::App::dataPath());
  if (r) r = eng::replaceFileAtomically(SavePath(), encodeSave(data));
  if (!r) eng::Log::write("save: not saved: " + r.reason);
}

namespace {

enum class Outcome { Loaded, Missing, Unusable, Unreadable };

Outcome tryLoad(const std::string& path, std::optional<PlayerData>& out, std::string& reason) {
  eng::ReadResult file = eng::readFileBounded(path, SaveSystem::kMaxFileBytes);
  if (file.status == eng::ReadResult::Status::NotFound) return Outcome::Missing;
  if (!file.ok()) {
    reason = file.reason;
    return Outcome::Unusable;
  }
  SaveDecodeResult d = decodeSave(file.bytes);
  if (!d.record) {
    reason = d.reason;
    return Outcome::Unusable;
  }
  out = std::move(d.record);
  return Outcome::Loaded;
}

}  // namespace

std::optional<PlayerData> SaveSystem::LoadPlayer() {
  const std::string path = SavePath();
  std::optional<PlayerData> data;
  std::string reason;
  Outcome o = tryLoad(path, data, reason);
  if (o == Outcome::Loaded) return data;

  if (o == Outcome::Unusable) {
    // Keep the player's bytes: a file we cannot read is renamed, never
    // written over. If even the rename fails, the folder refuses renames
    // and so would every save; nothing overwrites the file.
    eng::MoveAsideResult moved = eng::moveAside(path);
    if (!moved.ok) {
      eng::Log::write("save: " + reason + "; " + moved.reason);
      return std::nullopt;
    }
    eng::Log::write("save: " + reason + "; kept as " + moved.newPath + ", starting from a new record");
  }

  // First start (or a fresh start after a damaged file): the default record
  // goes to the file and is read back like any other load.
  SavePlayer(Player::Default());
  o = tryLoad(path, data, reason);
  if (o == Outcome::Loaded) return data;
  if (o == Outcome::Unusable) eng::Log::write("save: new record unreadable: " + reason);
  return std::nullopt;
}
