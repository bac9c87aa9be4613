// The ending: after the last level's win, a panel with the totals and the
// ways back to the level selection and the menu takes the win panel's place
// (whose Next would lead nowhere).
#include <algorithm>

#include "engine/ui/ui_tweens.h"
#include "level_ui/generated_play.h"
#include "level_ui/level_play_hooks.h"
#include "level_ui/level_ui_manager.h"
#include "level_ui/star_row.h"
#include "level_ui/ui_steps.h"
#include "progress/level_packs.h"
#include "progress/progress_file.h"

namespace {
// The levels the game ships, for a scene that names no loader.
constexpr int kShippedLevels = 49;

// The pack after the one with this id, or none when it is the last.
const LevelPack* packAfter(const std::string& id) {
  const auto& packs = LevelPacks::all();
  auto it = std::find_if(packs.begin(), packs.end(), [&](const LevelPack& p) { return p.id == id; });
  return it == packs.end() || std::next(it) == packs.end() ? nullptr : &*std::next(it);
}

// The first pack other than `id` with levels still to win, or none.
const LevelPack* packUnfinished(const std::string& id, const Player& player) {
  const auto& packs = LevelPacks::all();
  const ProgressRecord book = ProgressFile::Load();
  for (size_t k = 0; k < packs.size(); ++k)
    if (packs[k].id != id && LevelPacks::standing(k, player, book).won < packs[k].levelCount) return &packs[k];
  return nullptr;
}
}  // namespace

int LevelUiManager::LastLevel() const {
  const auto& count = level_ui::levelPlay().levelCount;
  int n = count ? count() : 0;
  return n > 0 ? n : kShippedLevels;
}

bool LevelUiManager::ShowEnding() {
  eng::GameObject* panel = ending_panel.get();
  if (!panel) return false;
  // `counters` are the pack's as LevelComplete saved them: every level
  // below current_level has been won.
  int won = std::clamp(counters.current_level - 1, 0, LastLevel());
  level_ui::setText(ending_levels, std::to_string(won));
  level_ui::setText(ending_coins, std::to_string(player.coins));
  const ProgressRecord book = ProgressFile::Load();
  level_ui::setText(ending_stars, StarTally{book.packStars(counters.pack), ProgressRecord::kMaxStars * LastLevel()}.text());
  level_ui::setText(ending_game_stars, LevelPacks::gameStars(book).text());
  if (StarRow* row = ending_run_stars.get()) row->ShowRun(runStars);
  // A pack with packs after it is not the end of the game: the ending says
  // which one comes next (the scene's own texts are the last pack's).
  if (const LevelPack* next = packAfter(counters.pack)) {
    level_ui::setText(ending_title, "Pack complete!");
    level_ui::setText(ending_subtitle, "Next pack: " + next->name);
  } else if (const LevelPack* left = packUnfinished(counters.pack, player)) {
    // The last pack, won before an earlier one: the game is not over yet.
    level_ui::setText(ending_title, "Pack complete!");
    level_ui::setText(ending_subtitle, "Levels to win in " + left->name);
  }
  level_ui::GeneratedPlay::instance().expectEndless();  // its endless button
  panel->setActive(true);
  eng::popIn(panel, true, eng::PopEnd::SetTimeScaleZero);
  return true;
}
