#include "progress/save_system.h"

#include <memory>

#include "engine/app/application.h"
#include "engine/app/log.h"
#include "progress/kept_file.h"
#include "progress/save_codec.h"

std::string SaveSystem::SavePath() { return eng::App::dataFile("player.dat"); }

namespace {

// A copy with a list of its own, like a fresh load.
PlayerData deepCopy(const PlayerData& d) {
  PlayerData c = d;
  if (d.purchasedList) c.purchasedList = std::make_shared<std::vector<int32_t>>(*d.purchasedList);
  return c;
}

KeptFile<PlayerData>& saveFile() {
  static KeptFile<PlayerData> file({
      .what = "save",
      .path = &SaveSystem::SavePath,
      .maxBytes = SaveSystem::kMaxFileBytes,
      .encode = [](const PlayerData& d) { return encodeSave(d); },
      .decode = [](std::span<const uint8_t> bytes) { return decodeSave(bytes); },
      .fresh = [] { return PlayerData(Player::Default()); },
      .copy = deepCopy,
  });
  return file;
}

}  // namespace

bool SaveSystem::ProgressUnsaved() { return saveFile().held(); }

void SaveSystem::SavePlayer(const Player& player) {
  // A Player that was never loaded holds zeros: writing it would wipe the
  // player's progress, so it is refused rather than saved.
  if (!player.purchasedList) {
    eng::Log::write("save: not saved: the record was never loaded");
    return;
  }
  saveFile().save(PlayerData(player));
}

std::optional<PlayerData> SaveSystem::LoadPlayer() { return saveFile().load(); }
