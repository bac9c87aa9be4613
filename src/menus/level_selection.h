// The level selection: three pages of level buttons, opened up to the
// highest level unlocked; a level button stores the level to play and loads
// the level scene. A loading cover with a bar hides the scene for its
// first 7 s; the back key opens the quit confirmation.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "progress/pack_counters.h"
#include "progress/player.h"
#include "progress/progress_record.h"

class LevelSelection : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  std::vector<eng::Ref<eng::GameObject>> buttons;  // buttons[j] starts level j + 1
  std::vector<eng::Ref<eng::GameObject>> level_panels;
  eng::Ref<eng::GameObject> btn_left;
  eng::Ref<eng::GameObject> btn_right;
  eng::Ref<eng::GameObject> backbtn;
  eng::Ref<eng::GameObject> leveltxt;
  eng::Ref<eng::GameObject> exit_panel;
  eng::Ref<eng::GameObject> loading_panel;
  eng::Ref<eng::Image> fillbar;

  static constexpr int kLastPage = 2;
  static constexpr int kLevelsPerPage = 20;
  static constexpr const char* kCaption = "Caption";  // a page's "LEVELS a - b"
  static constexpr int kMaxOpenLevels = 49;
  static constexpr float kLoadingSeconds = 7.f;
  // Children of a button's open look: the check of a won level and the ring
  // around the level to play next.
  static constexpr const char* kDoneMark = "Done";
  static constexpr const char* kNextMark = "Next";
  // The row of the level's best stars (a StarRow), under its open look.
  static constexpr const char* kStars = "Stars";

  void Play(int index);
  void Menu();
  void GoRight();
  void GoLeft();
  void Quit();
  void NoQuit();

  void awake() override;
  void start() override;
  void update() override;

  // The page that holds the highest level unlocked.
  static int PageFor(int currentLevel);

 private:
  void UpdateUI();
  void showPage(int page);
  void openButtons();
  // The pack being played: its counters, levels and pages.
  void takePack();
  int PackPageFor(int level) const;

  Player player;
  ProgressRecord book;     // read on entry: the pack being played, the stars
  PackCounters counters;   // the pack's counters (the first pack's are the record's)
  int current_panel = 0;
  bool pagedPack_ = false;  // a pack other than the first: pages and buttons as many as its levels
  int levelCount_ = -1;     // levels of the pack (-1: unknown)
  int lastPage_ = kLastPage;
};
