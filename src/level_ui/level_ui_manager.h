// The level scene's UI: every panel around the puzzle and the flow between
// them. Win and fail panels with the coin count-up and the gift progress,
// the gift, double-coin and rate pop-ups, the tutorial hints, pause and the
// quit confirmation on the back key.
//
// Level play reaches it only through Instace and skips every call while it
// is absent. All panel animations run in real time, so they play while the
// game stands still. The code is split by concern:
//   level_ui_manager.cpp   creation, first frame, the in-play bar (level name,
//                          share button), the fail's cause, coin display, ad
//                          calls, bind()
//   level_ui_outcome.cpp   win, fail and the result panels' buttons
//   level_ui_popups.cpp    gift, doubling and rate pop-ups
//   level_ui_tutorial.cpp  tutorial hints, pause, back key, quit
//   level_ui_ending.cpp    the ending after the last level's win
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/time/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "level_ui/run_stars.h"
#include "level_ui/star_row.h"
#include "progress/pack_counters.h"
#include "progress/player.h"

class LevelUiManager : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  static eng::Ref<LevelUiManager> Instace;

  eng::Ref<eng::Text> level_coins_text;
  eng::Ref<eng::GameObject> fail_panel;
  eng::Ref<eng::GameObject> complete_panel;
  eng::Ref<eng::GameObject> rate_panel;
  eng::Ref<eng::GameObject> life_panel;
  eng::Ref<eng::GameObject> gift_panel;
  eng::Ref<eng::GameObject> pause_panel;
  eng::Ref<eng::GameObject> exit_panel;
  eng::Ref<eng::Text> level_coins;
  eng::Ref<eng::Text> total_coins;
  eng::Ref<eng::GameObject> btn_complete_2x;
  eng::Ref<eng::Image> filledSlider;
  eng::Ref<eng::Text> slider_text;
  eng::Ref<eng::Text> txt_gift_totalcoins;
  eng::Ref<eng::Text> txt_gift_coins;
  eng::Ref<eng::GameObject> btn_gift2x;
  eng::Ref<eng::ParticleSystem> coinVFX;
  eng::Ref<eng::ParticleSystem> finish_VFX;
  eng::Ref<eng::GameObject> tutorial;
  eng::Ref<eng::GameObject> tutorial2;
  eng::Ref<eng::GameObject> hand;

 private:
  bool tutorialOn = false;
  int giftcoins = 0;
  int minGift = 10;
  int maxGift = 70;

 public:
  eng::Ref<eng::GameObject> next_btn;
  // The in-play bar's "Level N", written when level play clones a level.
  eng::Ref<eng::Text> level_text;
  void ShowLevelNumber(int level);
  // A generated level (level_ui/generated_play.h): its label, and the
  // share button that offers its code.
  void ShowGeneratedLevel();
  // In the in-play bar, shown for generated levels while no tutorial hint
  // stands over its corner of the bar (it comes with the first win).
  eng::Ref<eng::GameObject> share_btn;
  void refreshShareButton();
  void Share();

  // The ending, shown instead of the win panel once the last level is won:
  // the totals (levels won, coin balance) and the ways on.
  eng::Ref<eng::GameObject> ending_panel;
  eng::Ref<eng::Text> ending_levels;
  eng::Ref<eng::Text> ending_coins;
  // Its title and line, written over when packs come after the one won.
  eng::Ref<eng::Text> ending_title;
  eng::Ref<eng::Text> ending_subtitle;
  // The fail panel's line naming the cause: a contact or a stall.
  eng::Ref<eng::Text> fail_subtitle;
  // The fail panel's skip button's label: it says where the skip leads.
  eng::Ref<eng::Text> skip_label;
  eng::Ref<eng::Text> ending_stars;       // the pack's stars: "won / to win"
  eng::Ref<eng::Text> ending_game_stars;  // every pack's together
  // The ending's three stars: those of the run that won the last level,
  // which the win panel it replaces would have shown.
  eng::Ref<StarRow> ending_run_stars;

  // The win panel's three stars: this run's, lit or dim.
  eng::Ref<StarRow> win_stars;

  // Level outcome and the result panels' buttons.
  void LevelComplete();
  eng::Sequence LevelCompleteCo();
  void LevelFail();
  void SkipLevel();
  void Retry();
  void NextLevel();
  void CompleteRetry();
  void MainMenu();
  void Levels();
  void Endless();  // the ending's way on: the endless run of generated levels
  void UpdateUi();
  eng::Sequence ScoreUpdater(int displayscore, int displayscore2);
  void ShowInterstitialAd();
  // The interstitial at the end of level `endedLevel`, as the pacing in
  // the settings allows.
  void ShowInterstitialAfter(int endedLevel);
  void ShowRewardedVideo(int rewardtype);

  // Gift, doubling and rate pop-ups.
  void ShowGiftPopUp();
  void GetGiftCoins();
  void GetGiftCoins2X();
  void Get2XCoins();
  void ShowRatePopUp();
  void RateYES();
  void RateNO();
  void RateLater();

  // Tutorial hints, pause, back key and quit.
  void OkTutorial();
  void NextTutorial();
  void DisbaleTutorial();
  // A failed run takes the hints off the board (their "Well done!" stood
  // behind "Level Failed"), without marking the tutorial done; the next
  // level played in place shows the first hint again, as a new scene does.
  void HideTutorialHints();
  void ShowFirstHintIfNotDone();
  void Pause();
  void Resume();
  void Quit();
  void NoQuit();

  // A panel of this scene is up: shown and not on its way out. The hint
  // is off while one is.
  bool AnyPanelUp() const;

  void awake() override;
  void start() override;
  void update() override;

 private:
  // True for the copy that holds Instace; a copy that lost the singleton
  // race is on its way out and must not act on the shared panels.
  bool isTheInstance() const { return Instace.get() == this; }
  // The result panel in `slot`, looked up once by name among the active
  // objects when the scene did not set it.
  eng::GameObject* resultPanel(eng::Ref<eng::GameObject>& slot, const char* name);
  void backKey();
  // Shown and not on its way out (a pop-out stops its group taking touches).
  static bool isUp(const eng::Ref<eng::GameObject>& panel);
  // A result panel or the gift is coming: a pause panel still up goes.
  void closePause();
  // The quit confirmation was closed: a paused game stays paused.
  void keepPaused();
  // Writes this run's win to the save once (the counters of a win), at the
  // win or when the gift shows.
  void RecordWin();
  // The number of the last level: the loader's template count (49 when
  // level play does not say).
  int LastLevel() const;
  // Pops in the ending with its totals; false when the scene has none.
  bool ShowEnding();
  bool endingDue = false;
  int explainedRun_ = 0;  // the failed run whose cause the fail panel names  // the win being shown was the last level's
  // Works out this run's stars and keeps them when they beat the level's best.
  void keepStars(const std::string& pack, int level);
  RunStars runStars;       // the stars of the win being shown
  PackCounters counters;   // the pack's counters as the win left them

  Player player;
};
