#include "progress/pack_counters.h"

#include "progress/progress_file.h"
#include "progress/save_system.h"

PackCounters PackCounters::Of(const Player& player) {
  ProgressRecord book = ProgressFile::Load();
  return Of(player, book, book.playingPack());
}

PackCounters PackCounters::Of(const Player& player, const ProgressRecord& book, const std::string& id) {
  PackCounters c;
  c.pack = id;
  if (c.isFirst()) {
    c.current_level = player.current_level;
    c.temp_level = player.temp_level;
  } else if (const PackProgress* p = book.findPack(id)) {
    c.current_level = p->open;
    c.temp_level = p->next;
  }
  return c;
}

void PackCounters::Save(Player& player) const {
  if (isFirst()) {
    player.current_level = current_level;
    player.temp_level = temp_level;
    SaveSystem::SavePlayer(player);
    return;
  }
  ProgressRecord book = ProgressFile::Load();
  PackProgress& p = book.pack(pack);
  // The book holds no level below 1: a step back from level 1 stays there.
  p.open = current_level < 1 ? 1 : current_level;
  p.next = temp_level < 1 ? 1 : temp_level;
  ProgressFile::Save(book);
}
