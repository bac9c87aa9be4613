#include "menus/level_selection.h"

#include <algorithm>

#include "level_ui/level_scene_ahead.h"
#include "ads/google_admob_controller.h"
#include "engine/app/application.h"
#include "engine/app/log.h"
#include "engine/content/type_builder.h"
#include "engine/core/object.h"
#include "engine/content/scenes.h"
#include "level_ui/generated_play.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/quit_confirmation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/text.h"
#include "level/level_templates.h"
#include "progress/level_packs.h"
#include "level_ui/star_row.h"
#include "menus/menu_sound.h"
#include "progress/progress_file.h"
#include "progress/save_system.h"

namespace {

void requestBanner(bool box) {
  if (auto* ads = GoogleAdMobController::Instance()) {
    ads->isBox = box;
    ads->RequestBannerAd();
  }
}

}  // namespace

int LevelSelection::PageFor(int level) {
  if (level >= 1 && level <= 20) return 0;
  if (level >= 21 && level <= 40) return 1;
  if (level >= 41 && level <= 50) return 2;
  return 0;
}

void LevelSelection::awake() {
  eng::Time::setTimeScale(1.f);
  eng::setShown(loading_panel, true);
  if (auto* bar = fillbar.get()) bar->setFillAmount(0.f);
  requestBanner(true);
  current_panel = 0;
  player.LoadPLayer();
  book = ProgressFile::Load();
  takePack();
  current_panel = pagedPack_ ? PackPageFor(counters.current_level) : PageFor(counters.current_level);
  if (current_panel < static_cast<int>(level_panels.size())) eng::setShown(level_panels[current_panel], true);
  UpdateUI();
  menus::ApplySoundSetting();
  openButtons();
}

void LevelSelection::takePack() {
  const LevelPack* pack = LevelPacks::find(book.playingPack());
  if (!pack && !LevelPacks::all().empty()) pack = &LevelPacks::all().front();  // a pack this build does not have
  counters = PackCounters::Of(player, book, pack ? pack->id : book.playingPack());
  // The first pack keeps the rules it always had; another one shows as
  // many buttons and pages as it has levels.
  pagedPack_ = pack && !counters.isFirst();
  levelCount_ = pack ? pack->levelCount : -1;
  if (counters.isFirst()) levelCount_ = LevelTemplateCount();
  lastPage_ = pagedPack_ ? std::clamp((levelCount_ - 1) / kLevelsPerPage, 0, kLastPage) : kLastPage;
  if (!pagedPack_) return;
  for (size_t j = static_cast<size_t>(std::max(levelCount_, 0)); j < buttons.size(); ++j)
    if (eng::GameObject* b = buttons[j].get()) b->setActive(false);
  for (int k = 0; k < static_cast<int>(level_panels.size()); ++k)
    if (eng::GameObject* page = level_panels[static_cast<size_t>(k)].get())
      if (eng::GameObject* caption = page->findChild(kCaption))
        if (auto* t = caption->getComponent<eng::Text>()) {
          const int lo = k * kLevelsPerPage + 1, hi = std::min((k + 1) * kLevelsPerPage, levelCount_);
          t->text = lo <= hi ? "LEVELS " + std::to_string(lo) + " - " + std::to_string(hi) : "";
        }
}

int LevelSelection::PackPageFor(int level) const {
  return std::clamp((std::clamp(level, 1, std::max(levelCount_, 1)) - 1) / kLevelsPerPage, 0, lastPage_);
}

void LevelSelection::openButtons() {
  int open = std::min(counters.current_level, kMaxOpenLevels);
  // A level without a template stays locked whatever the record says (a
  // save from a build with more levels): its button would load nothing.
  if (levelCount_ >= 0) open = std::min(open, levelCount_);
  open = std::min(open, static_cast<int>(buttons.size()));
  for (int j = 0; j < open; ++j) {
    eng::GameObject* b = buttons[static_cast<size_t>(j)].get();
    if (!b) continue;
    if (auto* widget = b->getComponent<eng::Button>()) widget->interactable = true;
    if (auto* look = b->child(0)) {
      look->setActive(true);
      // The record keeps no list of won levels: every level below the
      // highest unlocked one has been won, and that one is next to play.
      const int level = j + 1;
      if (auto* mark = look->findChild(kDoneMark)) mark->setActive(level < counters.current_level);
      if (auto* mark = look->findChild(kNextMark)) mark->setActive(level == counters.current_level);
      if (auto* row = look->findChild(kStars))
        if (auto* stars = row->getComponent<StarRow>()) stars->ShowCount(book.bestStars(counters.pack, level));
    }
    if (auto* look = b->child(1)) look->setActive(false);
  }
}

void LevelSelection::start() {
  eng::Time::setTimeScale(1.f);
  level_ui::expectLevelScene();
  if (auto* rt = backbtn ? backbtn->getComponent<eng::RectTransform>() : nullptr) eng::tweenPivotY(rt, 1.37f, 0.8f, false);
  if (auto* rt = leveltxt ? leveltxt->getComponent<eng::RectTransform>() : nullptr) eng::tweenPivotY(rt, 1.37f, 0.3f, false);
}

void LevelSelection::update() {
  if (eng::Image* bar = fillbar.get(); bar && bar->fillAmount() < 1.f) {
    bar->setFillAmount(bar->fillAmount() + eng::Time::deltaTime() / kLoadingSeconds);
    if (bar->fillAmount() >= 1.f) {
      eng::setShown(loading_panel, false);
      requestBanner(false);
    }
  }

  if (!eng::Input::backKeyDown()) return;
  eng::GameObject* panel = exit_panel.get();
  if (!panel) return;
  if (eng::quit_confirmation::toggle(*panel, panel->activeSelf())) eng::Log::write("EXIT PANEL");
}

void LevelSelection::UpdateUI() {
  eng::setShown(btn_left, current_panel > 0);
  eng::setShown(btn_right, current_panel < lastPage_);
}

void LevelSelection::showPage(int page) {
  current_panel = std::clamp(page, 0, lastPage_);
  for (auto& p : level_panels) eng::setShown(p, false);
  if (current_panel < static_cast<int>(level_panels.size())) eng::setShown(level_panels[current_panel], true);
}

// The page comes in from the right, so it plays the clip named "goLeft".
void LevelSelection::GoRight() {
  menus::PlayClick();
  showPage(current_panel + 1);
  eng::Log::write("ASDASDASDSDADASD");
  if (current_panel < static_cast<int>(level_panels.size()))
    if (auto* page = level_panels[current_panel].get())
      if (auto* anim = page->getComponent<eng::Animator>()) anim->setTrigger("goLeft");
  UpdateUI();
}

void LevelSelection::GoLeft() {
  menus::PlayClick();
  showPage(current_panel - 1);
  eng::Log::write("ASDASDASDSDADASD 2222222222");
  if (current_panel < static_cast<int>(level_panels.size()))
    if (auto* page = level_panels[current_panel].get())
      if (auto* anim = page->getComponent<eng::Animator>()) anim->setTrigger("goRight");
  UpdateUI();
}

void LevelSelection::Play(int index) {
  menus::PlayClick();
  // The record loaded on entry; nothing else has changed it since.
  counters.temp_level = index;
  counters.Save(player);
  level_ui::GeneratedPlay::instance().stop();  // a pack level, not the generated one played last
  eng::Scenes::load("LEVEL_PLAY");
}

// Back to the pack list, which comes before the level selection.
void LevelSelection::Menu() { eng::Scenes::load("PACKS"); }

void LevelSelection::Quit() { eng::quit_confirmation::quit(); }

void LevelSelection::NoQuit() {
  menus::PlayClick();
  eng::quit_confirmation::close(exit_panel.get());
}

void LevelSelection::bind() {
  eng::Registry::global()
      .add<LevelSelection>("LevelSelection")
      .field("buttons", &LevelSelection::buttons)
      .field("level_panels", &LevelSelection::level_panels)
      .field("btn_left", &LevelSelection::btn_left)
      .field("btn_right", &LevelSelection::btn_right)
      .field("current_panel", &LevelSelection::current_panel)
      .field("backbtn", &LevelSelection::backbtn)
      .field("leveltxt", &LevelSelection::leveltxt)
      .field("exit_panel", &LevelSelection::exit_panel)
      .field("loading_panel", &LevelSelection::loading_panel)
      .field("fillbar", &LevelSelection::fillbar)
      .op("Play", &LevelSelection::Play)
      .op("Menu", &LevelSelection::Menu)
      .op("GoRight", &LevelSelection::GoRight)
      .op("GoLeft", &LevelSelection::GoLeft)
      .op("Quit", &LevelSelection::Quit)
      .op("NoQuit", &LevelSelection::NoQuit);
}
