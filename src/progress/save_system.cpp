#include "progress/save_system.h"

#include "engine/app/application.h"
#include "engine/app/log.h"
#include "engine/files/atomic_write.h"
#include "engine/files/bounded_read.h"
#include "engine/files/make_dirs.h"
#include "engine/files/move_aside.h"
#include "progress/save_codec.h"
#include "progress/unsaved_progress.h"

std::string SaveSystem::SavePath() { return eng::App::dataPath() + "/player.dat"; }

bool SaveSystem::ProgressUnsaved() { return UnsavedProgress::held(SavePath()); }

namespace {

using Why = UnsavedProgress::Why;

// Plays on from `record` in memory without ever writing over the file.
void leaveFileAlone(const std::string& path, const std::string& reason) {
  eng::Log::write("save: " + reason + "; playing on a new record in memory, " + path + " is left as it is");
  UnsavedProgress::hold(path, PlayerData(Player::Default()), Why::FileUnreadable);
}

enum class Outcome { Loaded, Mended, Missing, Damaged, Unreadable };

Outcome tryLoad(const std::string& path, std::optional<PlayerData>& out, std::string& reason) {
  eng::ReadResult file = eng::readFileBounded(path, SaveSystem::kMaxFileBytes);
  if (file.status == eng::ReadResult::Status::NotFound) return Outcome::Missing;
  reason = file.reason;
  if (file.unusable()) return Outcome::Damaged;
  if (!file.ok()) return Outcome::Unreadable;  // the bytes may be fine: never call them damaged
  SaveDecodeResult d = decodeSave(file.bytes);
  if (!d.record) {
    reason = d.reason;
    return Outcome::Damaged;
  }
  out = std::move(d.record);
  reason = d.repaired;
  return d.repaired.empty() ? Outcome::Loaded : Outcome::Mended;
}

Player playerOf(const PlayerData& d) {
  Player p;
  p.coins = d.coins;
  p.current_level = d.current_level;
  p.temp_level = d.temp_level;
  p.currentPlayer = d.currentPlayer;
  p.levelspassed = d.levelspassed;
  p.rateus = d.rateus;
  p.purchasedList = d.purchasedList;
  return p;
}

}  // namespace

void SaveSystem::SavePlayer(const Player& player) {
  // A Player that was never loaded holds zeros: writing it would wipe the
  // player's progress, so it is refused rather than saved.
  if (!player.purchasedList) {
    eng::Log::write("save: not saved: the record was never loaded");
    return;
  }
  const std::string path = SavePath();
  PlayerData data(player);
  if (UnsavedProgress::held(path) && UnsavedProgress::why() == Why::FileUnreadable) {
    UnsavedProgress::hold(path, data, Why::FileUnreadable);
    return;
  }
  eng::FileResult r = eng::makeDirs(eng::App::dataPath());
  if (r) r = eng::replaceFileAtomically(path, encodeSave(data));
  if (r) {
    if (UnsavedProgress::held(path)) {
      eng::Log::write("save: saved again");
      UnsavedProgress::release();
    }
    return;
  }
  if (!UnsavedProgress::held(path))
    eng::Log::write("save: not saved: " + r.reason + "; progress is kept in memory and saving is tried again");
  UnsavedProgress::hold(path, data, Why::SaveFailed);
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
  const std::string path = SavePath();
  if (UnsavedProgress::held(path)) return UnsavedProgress::copy();

  std::optional<PlayerData> data;
  std::string reason;
  Outcome o = tryLoad(path, data, reason);
  if (o == Outcome::Loaded) return data;
  if (o == Outcome::Unreadable) {
    leaveFileAlone(path, reason);
    return UnsavedProgress::copy();
  }
  if (o == Outcome::Mended) {
    // The readable fields stay the player's; the original bytes are kept
    // aside as for a damaged file before the mended record replaces them.
    eng::MoveAsideResult moved = eng::moveAside(path);
    if (!moved.ok) {
      eng::Log::write("save: " + reason + "; " + moved.reason + "; playing on with the other fields in memory, " +
                      path + " is left as it is");
      UnsavedProgress::hold(path, *data, Why::FileUnreadable);
      return UnsavedProgress::copy();
    }
    eng::Log::write("save: " + reason + "; kept as " + moved.newPath + ", keeping the other fields");
    SavePlayer(playerOf(*data));
    if (UnsavedProgress::held(path)) return UnsavedProgress::copy();
    return data;
  }
  if (o == Outcome::Damaged) {
    // Keep the player's bytes: a file we cannot use is renamed, never
    // written over. If even the rename fails, nothing writes over it.
    eng::MoveAsideResult moved = eng::moveAside(path);
    if (!moved.ok) {
      leaveFileAlone(path, reason + "; " + moved.reason);
      return UnsavedProgress::copy();
    }
    eng::Log::write("save: " + reason + "; kept as " + moved.newPath + ", starting from a new record");
  }

  // First start (or a fresh start after a damaged file): the default record
  // goes to the file and is read back like any other load. If it could not
  // be written, it is held in memory.
  SavePlayer(Player::Default());
  if (UnsavedProgress::held(path)) return UnsavedProgress::copy();
  o = tryLoad(path, data, reason);
  if (o == Outcome::Loaded) return data;
  leaveFileAlone(path, "new record unreadable: " + reason);
  return UnsavedProgress::copy();
}
