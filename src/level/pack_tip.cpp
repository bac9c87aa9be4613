#include "level/pack_tip.h"

#include "engine/content/type_builder.h"
#include "level/level_detail_manager.h"
#include "level_ui/generated_play.h"
#include "level_ui/level_run.h"
#include "level_ui/level_ui_manager.h"
#include "progress/level_packs.h"
#include "progress/pack_counters.h"

namespace {
bool shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }
}  // namespace

std::string PackTip::tipOfThisRun() const {
  if (level_ui::GeneratedPlay::instance().active()) return "";
  LevelDetailManager* loader = LevelDetailManager::Current.get();
  if (!loader) return "";
  Player player;
  player.LoadPLayer();
  const LevelPack* pack = LevelPacks::find(PackCounters::Of(player).pack);
  if (!pack) return "";
  auto it = pack->teach.find(loader->temp_level);
  return it == pack->teach.end() ? "" : it->second;
}

void PackTip::update() {
  const LevelRun& run = LevelRun::current();
  if (run.id() != run_) {
    run_ = run.id();
    tip_ = tipOfThisRun();
    if (eng::Text* t = text.get()) t->text = tip_;
  }
  LevelUiManager* ui = LevelUiManager::Instace.get();
  // The tutorial's hints stand in the same place and come first.
  const bool hints = ui && (shown(ui->tutorial) || shown(ui->tutorial2));
  const bool up = !tip_.empty() && run.playing() && !hints && !(ui && ui->AnyPanelUp());
  if (eng::GameObject* b = banner.get(); b && b->activeSelf() != up) b->setActive(up);
}

void PackTip::bind() {
  eng::Registry::global()
      .add<PackTip>("PackTip")
      .field("banner", &PackTip::banner)
      .field("text", &PackTip::text);
}
