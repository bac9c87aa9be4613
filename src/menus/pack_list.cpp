#include "menus/pack_list.h"

#include "level_ui/level_scene_ahead.h"
#include "ads/google_admob_controller.h"
#include "engine/app/log.h"
#include "engine/content/type_builder.h"
#include "engine/core/object.h"
#include "engine/content/scenes.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/quit_confirmation.h"
#include "level_ui/generated_play.h"
#include "menus/menu_sound.h"
#include "progress/level_packs.h"
#include "progress/progress_file.h"

namespace {

void setText(eng::GameObject* card, const char* name, const std::string& s) {
  eng::GameObject* o = card ? card->findChild(name) : nullptr;
  if (auto* t = o ? o->getComponent<eng::Text>() : nullptr) t->text = s;
}

}  // namespace

void PackList::awake() {
  eng::Time::setTimeScale(1.f);
  menus::ApplySoundSetting();
  // A box banner left by a level selection that was left early would cover the cards.
  if (auto* ads = GoogleAdMobController::Instance()) {
    ads->isBox = false;
    ads->RequestBannerAd();
  }
  // Its endless button opens the run's level: made ahead meanwhile.
  level_ui::GeneratedPlay::instance().expectEndless();
  level_ui::expectLevelScene();
  eng::Scenes::expect("LEVEL_SELECTION");
  Player player;
  player.LoadPLayer();
  const ProgressRecord book = ProgressFile::Load();
  const auto& packs = LevelPacks::all();
  for (size_t k = 0; k < packs.size(); ++k) {
    eng::GameObject* card = k < cards.size() ? cards[k].get() : nullptr;
    if (!card) continue;
    const PackStanding s = LevelPacks::standing(k, player, book);
    setText(card, kProgress, std::to_string(s.won) + " / " + std::to_string(packs[k].levelCount));
    setText(card, kStars,
            std::to_string(s.stars) + " / " + std::to_string(ProgressRecord::kMaxStars * packs[k].levelCount));
    if (auto* widget = card->getComponent<eng::Button>()) widget->interactable = s.open;
    if (eng::GameObject* lock = card->findChild(kLock)) {
      lock->setActive(!s.open);
      setText(lock, kWhy, s.why);
    }
  }
  if (eng::Text* t = total_stars.get()) t->text = LevelPacks::gameStars(book).text();
  if (eng::Text* t = endless_text.get())
    t->text = book.endless ? "Band " + std::to_string(book.endless->band) + " · " + std::to_string(book.endless->won) + " won"
                           : "New levels, no end";
}

void PackList::update() {
  if (!eng::Input::backKeyDown()) return;
  eng::GameObject* panel = exit_panel.get();
  if (!panel) return;
  if (eng::quit_confirmation::toggle(*panel, panel->activeSelf())) eng::Log::write("EXIT PANEL");
}

void PackList::Open(int index) {
  const auto& packs = LevelPacks::all();
  if (index < 0 || index >= static_cast<int>(packs.size())) return;
  Player player;
  player.LoadPLayer();
  ProgressRecord book = ProgressFile::Load();
  // A locked card cannot be clicked; a call from elsewhere is refused too.
  if (!LevelPacks::standing(static_cast<size_t>(index), player, book).open) return;
  menus::PlayClick();
  book.playing = packs[static_cast<size_t>(index)].id;
  ProgressFile::Save(book);
  eng::Scenes::load("LEVEL_SELECTION");
}

void PackList::Endless() {
  menus::PlayClick();
  std::string why;
  if (!level_ui::GeneratedPlay::instance().startEndless(&why)) {
    eng::Log::write("endless run: " + why);
    return;
  }
  eng::Scenes::load("LEVEL_PLAY");
}

void PackList::Menu() {
  menus::PlayClick();
  eng::Scenes::load("MAINMENU");
}

void PackList::Quit() { eng::quit_confirmation::quit(); }

void PackList::NoQuit() {
  menus::PlayClick();
  eng::quit_confirmation::close(exit_panel.get());
}

void PackList::bind() {
  eng::Registry::global()
      .add<PackList>("PackList")
      .field("cards", &PackList::cards)
      .field("total_stars", &PackList::total_stars)
      .field("exit_panel", &PackList::exit_panel)
      .field("endless_text", &PackList::endless_text)
      .op("Endless", &PackList::Endless)
      .op("Open", &PackList::Open)
      .op("Menu", &PackList::Menu)
      .op("Quit", &PackList::Quit)
      .op("NoQuit", &PackList::NoQuit);
}
