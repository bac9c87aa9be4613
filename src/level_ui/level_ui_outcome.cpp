// Win and fail, and the buttons of the result panels.
#include "engine/app/log.h"
#include "engine/content/objects.h"
#include "engine/content/scenes.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "level_ui/generated_play.h"
#include "level_ui/haptics.h"
#include "level_ui/level_play_hooks.h"
#include "level_ui/level_run.h"
#include "level_ui/level_ui_manager.h"
#include "level_ui/ui_steps.h"
#include "level_ui/star_row.h"
#include "progress/progress_file.h"
#include "progress/saturating.h"
#include "progress/save_system.h"
#include "progress/score_manager.h"

using level_ui::click;
using level_ui::setActive;

namespace {
using Outcome = LevelRun::Outcome;

LevelRun& run() { return LevelRun::current(); }

void reloadLevelScene() {
  run().end();
  eng::Scenes::load(eng::Scenes::activeIndex());
  // The sequencer is the one of the scene being replaced; its run ends
  // with it when the load happens at the end of this frame.
  if (auto& restart = level_ui::levelPlay().restartTurns) restart();
}
}  // namespace

eng::GameObject* LevelUiManager::resultPanel(eng::Ref<eng::GameObject>& slot, const char* name) {
  if (!slot) slot = eng::Ref<eng::GameObject>(eng::Objects::find(name));
  if (!slot) eng::Log::write(std::string("no ") + name + " in the level scene; its panel is not shown");
  return slot.get();
}

void LevelUiManager::LevelComplete() {
  // A win reached through the gift was decided and recorded when the gift
  // showed; its panel comes once the gift is collected.
  run().decide(Outcome::Won);
  RecordWin();
  if (!run().takeWinPanel()) return;
  player.LoadPLayer();  // the gift's collection may have changed the record since
  if (auto* s = SFXManager::Instance.get()) s->SoundComplete();
  level_ui::feel(level_ui::Haptic::Win);
  level_ui::playEffect(finish_VFX);
  startSequence(LevelCompleteCo());
  giftcoins = 0;
}

void LevelUiManager::RecordWin() {
  player.LoadPLayer();
  // The counters of the pack being played (the first pack's are the record's).
  PackCounters c = PackCounters::Of(player);
  // A generated level is outside the packs: it opens no level and moves no counter.
  level_ui::GeneratedPlay& generated = level_ui::GeneratedPlay::instance();
  bool raises = !generated.active() && c.temp_level >= c.current_level;
  if (!run().recordWin(raises)) return;
  counters = c;
  OkTutorial();
  setActive(next_btn, true);
  if (generated.active()) {
    runStars = RunStars::ofCurrentRun();
    generated.recordWin(runStars.count());
    endingDue = false;
    return;
  }
  keepStars(counters.pack, counters.temp_level);
  if (raises) counters.current_level = SaturatingAdd(counters.current_level, 1);
  counters.temp_level = SaturatingAdd(counters.temp_level, 1);
  // After the last level's win there is no next one: the ending comes instead.
  endingDue = counters.temp_level > LastLevel();
  if (endingDue) setActive(next_btn, false);
  counters.Save(player);
}

eng::Sequence LevelUiManager::LevelCompleteCo() {
  // The burst plays out in real time, also when the game stands still.
  float wait = finish_VFX ? finish_VFX->configuredDuration() : 0.f;
  int runId = run().id();
  co_await eng::WaitRealSeconds{wait};
  // The player may have left the run meanwhile (a restart in place, a
  // scene load on its way): its win panel no longer belongs on screen.
  if (run().id() != runId || run().over()) co_return;

  if (!level_ui::GeneratedPlay::instance().active())
    ShowInterstitialAfter(counters.temp_level - 1);  // LevelComplete moved the counters on
  eng::Time::setTimeScale(0.f);
  closePause();
  if (endingDue && ShowEnding()) {
    // The ending replaces the win panel.
  } else if (eng::GameObject* panel = resultPanel(complete_panel, "CompletePanel")) {
    panel->setActive(true);
    // Doubling nothing is no offer: a level that paid no coins has no button.
    ScoreManager* score = ScoreManager::Instance.get();
    setActive(btn_complete_2x, score && score->coins > 0);
    if (StarRow* row = win_stars.get()) row->ShowRun(runStars);
    eng::popIn(panel, true, eng::PopEnd::SetTimeScaleZero);
  }
  // Progress towards the next gift, from the record LevelComplete read.
  int n = player.levelspassed;
  level_ui::setText(slider_text, "0" + std::to_string(n) + "/05");
  if (eng::Image* bar = filledSlider.get()) bar->setFillAmount(static_cast<float>(n) / 5.f);
  if (player.rateus > 4) ShowRatePopUp();
}

void LevelUiManager::keepStars(const std::string& pack, int level) {
  runStars = RunStars::ofCurrentRun();
  ProgressRecord book = ProgressFile::Load();
  if (book.keepStars(pack, level, runStars.count())) ProgressFile::Save(book);
}

void LevelUiManager::LevelFail() {
  if (!run().decide(Outcome::Failed)) return;
  level_ui::GeneratedPlay::instance().recordFail();
  eng::Time::setTimeScale(0.f);
  closePause();  // a pause tapped in the frame the balls met
  if (auto* s = SFXManager::Instance.get()) s->SoundGameOver();
  ShowInterstitialAd();  // the level of the record is the one that failed
  HideTutorialHints();
  if (eng::GameObject* panel = resultPanel(fail_panel, "FailPanel")) {
    panel->setActive(true);
    eng::popIn(panel, true, eng::PopEnd::SetTimeScaleZero);
  }
}

// Skip and Next restart in place once per showing of their panel: a second
// tap while the panel fades out finds the run over (or the next one open).
void LevelUiManager::SkipLevel() {
  if (run().outcome() != Outcome::Failed || run().over()) return;
  run().end();
  eng::Time::setTimeScale(1.f);
  click();
  eng::popOut(fail_panel.get(), true);
  if (auto& restart = level_ui::levelPlay().restartInPlace) restart();
}

void LevelUiManager::NextLevel() {
  if (!run().winRecorded() || run().over()) return;
  run().end();
  click();
  eng::Time::setTimeScale(1.f);
  eng::popOut(complete_panel.get(), true);
  if (auto& restart = level_ui::levelPlay().restartInPlace) restart();
}

void LevelUiManager::Retry() {
  click();
  eng::Time::setTimeScale(1.f);
  reloadLevelScene();
}

void LevelUiManager::CompleteRetry() {
  if (!run().winRecorded() || run().over()) return;
  player.LoadPLayer();
  if (!level_ui::GeneratedPlay::instance().active()) {
    PackCounters c = PackCounters::Of(player);
    // The highest level steps back only when this win opened it: replaying
    // an older level keeps every level the player had already opened.
    if (run().raisedCurrentLevel()) c.current_level = SaturatingAdd(c.current_level, -1);
    c.temp_level = SaturatingAdd(c.temp_level, -1);
    c.Save(player);
  }
  click();
  eng::Time::setTimeScale(1.f);
  reloadLevelScene();
}

void LevelUiManager::MainMenu() {
  run().end();
  level_ui::GeneratedPlay::instance().stop();
  click();
  eng::Scenes::load("MAINMENU");
}

void LevelUiManager::Endless() {
  if (!run().winRecorded() || run().over()) return;
  click();
  std::string why;
  if (!level_ui::GeneratedPlay::instance().startEndless(&why)) {
    eng::Log::write("endless run: " + why);
    return;
  }
  eng::Time::setTimeScale(1.f);
  reloadLevelScene();
}

void LevelUiManager::Levels() {
  run().end();
  // A generated level (a daily, the endless run, a code) belongs to no
  // pack's level selection: its levels are the pack list, where the endless
  // run starts.
  auto& generated = level_ui::GeneratedPlay::instance();
  const bool fromPack = !generated.active();
  generated.stop();
  click();
  eng::Scenes::load(fromPack ? "LEVEL_SELECTION" : "PACKS");
}
