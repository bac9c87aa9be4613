/*
 * Runs the in-level interface: it shows the level's name, share button, fail cause and coin
 * counts, and passes ad requests to the ad controller. awake() claims the single instance and
 * loads the player, start() sets up the tutorial and banner, and update() handles the back key and
 * explains a failed run. UpdateUi() reloads the saved player and starts ScoreUpdater(), which
 * counts the coins up over many frames. bind() publishes fields and operations by name and
 * connects rewards and coin changes to whichever instance is live at the time.
 */
#include "level_ui/level_ui_manager.h"

#include "ads/google_admob_controller.h"
#include "ads/reward_codes.h"
#include "engine/audio/audio_system.h"
#include "engine/content/type_builder.h"
#include "engine/core/singleton.h"
#include "engine/prefs/prefs.h"
#include "engine/time/time.h"
#include "platform/share/share_sheet.h"
#include "level_ui/generated_play.h"
#include "level_ui/level_run.h"
#include "level_ui/ui_steps.h"
#include "progress/saturating.h"
#include "progress/score_manager.h"

eng::Ref<LevelUiManager> LevelUiManager::Instace;

using level_ui::setText;

namespace {
int levelCoins() {
  ScoreManager* s = ScoreManager::Instance.get();
  return s ? s->coins : 0;
}
}  // namespace

void LevelUiManager::awake() {
  // A second copy removes its object but still takes the record and sets
  // the volume, as the first one did.
  eng::claimSingleton(Instace, this);
  player.LoadPLayer();
  // A stored 0 means sound on: it gives volume 1, and other values give 0.
  eng::AudioListener::setVolume(eng::Prefs::getInt("sound") == 0 ? 1.f : 0.f);
}

void LevelUiManager::start() {
  // An extra copy stops here, so it shows no tutorial and asks for no banner.
  if (!isTheInstance()) return;
  tutorialOn = eng::Prefs::getInt("tutorial") == 0;
  if (tutorialOn) level_ui::setActive(tutorial, true);
  // Comes after the tutorial is shown, because the share button stays hidden while a hint panel is
  // active.
  refreshShareButton();
  if (GoogleAdMobController* ads = GoogleAdMobController::Instance()) {
    ads->isBox = false;
    ads->RequestBannerAd();
  }
}

namespace {
// The fail panel's line under its title: what ended the run.
std::string failCause(const LevelRun& r) {
  // No contact noted means the run failed by a stall. A tag other than the three below, such as
  // "car", falls through to the two balls.
  if (!r.touched()) return "A ball stopped before its spot";
  const std::string& with = r.touchedWith();
  if (with == "wall") return "A ball hit a wall";
  if (with == "sweeper") return "A ball hit a sweeper";
  if (with == "gate") return "A ball hit a closed gate";
  return "Two balls touched";
}
}  // namespace

void LevelUiManager::update() {
  if (!isTheInstance()) return;
  backKey();
  // The contact that failed a run is noted in the same physics step as the
  // fail, by the ball that marks it: named from the next frame on, before
  // the panel's pop-in has shown anything.
  const LevelRun& r = LevelRun::current();
  // begin() gives each run a new id, so comparing ids sets the text once per failed run, even
  // after a restart in place.
  if (r.outcome() == LevelRun::Outcome::Failed && explainedRun_ != r.id()) {
    explainedRun_ = r.id();
    setText(fail_subtitle, failCause(r));
  }
}

void LevelUiManager::ShowLevelNumber(int level) {
  setText(level_text, "Level " + std::to_string(level));
  setText(skip_label, "Play again");  // a pack's skip restarts the level it failed
  ShowFirstHintIfNotDone();
  level_ui::setActive(share_btn, false);
}

void LevelUiManager::ShowGeneratedLevel() {
  setText(level_text, level_ui::GeneratedPlay::instance().label());
  ShowFirstHintIfNotDone();
  setText(skip_label, "Skip");  // a generated series' skip goes on to its next level
  // Follows the hint call, since the button's state depends on whether a tutorial panel is
  // showing.
  refreshShareButton();
}

void LevelUiManager::refreshShareButton() {
  auto shown = [](const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); };
  bool hint = shown(tutorial) || shown(tutorial2);
  level_ui::setActive(share_btn, level_ui::GeneratedPlay::instance().active() && !hint);
}

void LevelUiManager::Share() {
  const std::string text = level_ui::GeneratedPlay::instance().shareText();
  // With no generated level on show the text is empty, and there is neither a click nor a sheet.
  if (text.empty()) return;
  level_ui::click();
  platform::OpenShareSheet(text);
}

void LevelUiManager::UpdateUi() {
  player.LoadPLayer();
  int earned = levelCoins();
  setText(level_coins_text, std::to_string(earned));
  // The balance already holds this level's coins and a collected gift: the
  // count-up starts from the balance before them.
  int before = SaturatingAdd(SaturatingAdd(player.coins, -earned), -giftcoins);
  // With a balance of 120, 15 coins earned and a gift of 5, the level's count runs from 0 to 15
  // and the total from 100 to 120.
  startSequence(ScoreUpdater(0, before));
}

eng::Sequence LevelUiManager::ScoreUpdater(int displayscore, int displayscore2) {
  // The budget shrinks by scaled frame time, so while the game stands still
  // the count-up keeps stepping until the component goes.
  float t = 2.0f;
  for (;;) {
    if (displayscore2 < player.coins) {
      ++displayscore2;
      setText(total_coins, std::to_string(displayscore2));
    }
    if (displayscore2 > player.coins) setText(total_coins, std::to_string(player.coins));
    // Read again on each pass, so coins that change during the count are followed.
    int earned = levelCoins();
    if (displayscore < earned) {
      ++displayscore;
      setText(level_coins, std::to_string(displayscore));
    }
    if (displayscore > earned) setText(level_coins, std::to_string(earned));
    // One frame's time is taken off per pass, not the 0.05 s waited: at 60 frames a second the 2.0
    // lasts about 120 passes, which is some six seconds and about 120 coins.
    t -= eng::Time::deltaTime();
    co_await eng::WaitRealSeconds{0.05};
    if (t < 0) break;
  }
  // Coins the steps did not reach are filled in here, so the final figures are exact however large
  // the amounts.
  setText(level_coins, std::to_string(levelCoins()));
  setText(total_coins, std::to_string(player.coins));
}

void LevelUiManager::ShowInterstitialAd() {
  // Loaded fresh into a local, so the saved counters decide the level number and the member player
  // stays as it is.
  Player p;
  p.LoadPLayer();
  ShowInterstitialAfter(PackCounters::Of(p).temp_level);
}

void LevelUiManager::ShowInterstitialAfter(int endedLevel) {
  if (GoogleAdMobController* ads = GoogleAdMobController::Instance()) ads->ShowInterstitialAfterLevel(endedLevel);
}

void LevelUiManager::ShowRewardedVideo(int rewardtype) {
  if (GoogleAdMobController* ads = GoogleAdMobController::Instance()) {
    // Set before the ad is shown, so the code is in place by the time a reward can arrive.
    ads->CheckReward = rewardtype;
    ads->ShowRewardedAd();
  }
}

void LevelUiManager::bind() {
  using L = LevelUiManager;
  // The strings are keys of their own, apart from the member names. Spellings such as
  // "DisbaleTutorial" are part of the key, so a string can change only together with whatever
  // looks it up.
  eng::Registry::global()
      .add<L>("LevelUiManager")
      .field("level_coins_text", &L::level_coins_text)
      .field("fail_panel", &L::fail_panel)
      .field("complete_panel", &L::complete_panel)
      .field("rate_panel", &L::rate_panel)
      .field("life_panel", &L::life_panel)
      .field("gift_panel", &L::gift_panel)
      .field("pause_panel", &L::pause_panel)
      .field("exit_panel", &L::exit_panel)
      .field("level_coins", &L::level_coins)
      .field("total_coins", &L::total_coins)
      .field("btn_complete_2x", &L::btn_complete_2x)
      .field("filledSlider", &L::filledSlider)
      .field("slider_text", &L::slider_text)
      .field("txt_gift_totalcoins", &L::txt_gift_totalcoins)
      .field("txt_gift_coins", &L::txt_gift_coins)
      .field("btn_gift2x", &L::btn_gift2x)
      .field("coinVFX", &L::coinVFX)
      .field("finish_VFX", &L::finish_VFX)
      .field("tutorial", &L::tutorial)
      .field("tutorial2", &L::tutorial2)
      .field("hand", &L::hand)
      .field("tutorialOn", &L::tutorialOn)
      .field("giftcoins", &L::giftcoins)
      .field("minGift", &L::minGift)
      .field("maxGift", &L::maxGift)
      .field("next_btn", &L::next_btn)
      .field("level_text", &L::level_text)
      .field("ending_panel", &L::ending_panel)
      .field("ending_levels", &L::ending_levels)
      .field("ending_coins", &L::ending_coins)
      .field("ending_title", &L::ending_title)
      .field("ending_subtitle", &L::ending_subtitle)
      .field("fail_subtitle", &L::fail_subtitle)
      .field("ending_stars", &L::ending_stars)
      .field("ending_game_stars", &L::ending_game_stars)
      .field("ending_run_stars", &L::ending_run_stars)
      .field("win_stars", &L::win_stars)
      .op("LevelComplete", &L::LevelComplete)
      .op("LevelFail", &L::LevelFail)
      .op("SkipLevel", &L::SkipLevel)
      .op("Retry", &L::Retry)
      .op("NextLevel", &L::NextLevel)
      .op("CompleteRetry", &L::CompleteRetry)
      .op("MainMenu", &L::MainMenu)
      .op("Levels", &L::Levels)
      .op("UpdateUi", &L::UpdateUi)
      .op("ShowInterstitialAd", &L::ShowInterstitialAd)
      .op("ShowRewardedVideo", &L::ShowRewardedVideo)
      .op("ShowGiftPopUp", &L::ShowGiftPopUp)
      .op("GetGiftCoins", &L::GetGiftCoins)
      .op("GetGiftCoins2X", &L::GetGiftCoins2X)
      .op("Get2XCoins", &L::Get2XCoins)
      .op("ShowRatePopUp", &L::ShowRatePopUp)
      .op("RateYES", &L::RateYES)
      .op("RateNO", &L::RateNO)
      .op("RateLater", &L::RateLater)
      .op("OkTutorial", &L::OkTutorial)
      .op("NextTutorial", &L::NextTutorial)
      .op("DisbaleTutorial", &L::DisbaleTutorial)
      .op("Pause", &L::Pause)
      .op("Resume", &L::Resume)
      .op("Quit", &L::Quit)
      .op("NoQuit", &L::NoQuit)
      .field("share_btn", &L::share_btn)
      .field("skip_label", &L::skip_label)
      .op("Share", &L::Share)
      .op("Endless", &L::Endless);

  // The calls that reach the level UI from below it.
  RewardCodes::handle(RewardCodes::kDoubleCoins, [](int) {
    // Looked up when the reward arrives, since the handler can outlive a manager. False tells the
    // caller that no manager was there to take the reward.
    L* ui = L::Instace.get();
    if (ui) ui->Get2XCoins();
    return ui != nullptr;
  });
  RewardCodes::handle(RewardCodes::kDoubleGift, [](int) {
    L* ui = L::Instace.get();
    if (ui) ui->GetGiftCoins2X();
    return ui != nullptr;
  });
  ScoreManager::coinDisplayRefresh = [] {
    if (L* ui = L::Instace.get()) ui->UpdateUi();
  };
}
