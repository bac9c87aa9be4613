// The hint: a button in the level's in-play bar that shows, for the ball
// whose turn it is, a route that wins, as a faint trail of dots in the
// ball's colour from the ball to its spot. The route agrees with the paths
// already accepted in this run (it is solved for the balls left, given
// those); when nothing wins from there, a panel says so and offers Retry.
//
// A hint is paid once per run: with coins when "hintPrice" in
// content/settings.json is above 0 and the balance covers it, otherwise by
// a rewarded video (reward code 3, GetHint). Once paid, each ball's trail
// shows as its turn comes, until its stroke is accepted or the drive
// starts. Routes come from HintPlanner, off the main thread; nothing is
// worked out until the button is pressed (then for the turn at hand, while
// the hint is being paid for).
//
// The hint is off, looks off (the button dimmed) and charges nothing from
// the moment the last path is accepted, once the run is decided, while a
// panel is up, and while a video would have to pay and none is loaded. A
// tap then says why in a short notice under the bar. A tap after "no
// route wins from here" shows that panel again.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/reward_codes.h"
#include "engine/content/blueprint.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "progress/player.h"
#include "solver/hint_plan.h"

class LevelHint : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  static eng::Ref<LevelHint> Instance;
  static constexpr int kRewardCode = RewardCodes::kHint;

  eng::Ref<eng::GameObject> LevelDetails;    // the level holder; its newest child is the level
  eng::Ref<eng::GameObject> price_tag;       // on the button: the price in coins
  eng::Ref<eng::Text> price_text;
  eng::Ref<eng::GameObject> video_tag;       // on the button: a video pays
  eng::Ref<eng::GameObject> no_route_panel;  // "no route wins from here", with Retry
  eng::Ref<eng::GameObject> hint_button;     // dimmed while the hint is off (its group alpha)
  eng::Ref<eng::GameObject> notice;          // why a tap was not served, for notice_seconds
  eng::Ref<eng::Text> notice_text;
  float notice_seconds = 2.f;                // real time
  float off_alpha = 0.4f;
  eng::Template ghost_dot;                   // one dot of the trail
  float ghost_spacing = 0.45f;               // world units between trail dots
  float ghost_alpha = 0.45f;

  // Read by tools and tests: whether this run's hint is paid, and the route
  // on show (ball centre, finger points, spot centre; empty when none).
  bool unlocked = false;
  std::vector<eng::Vec2> route;
  std::string route_ball;  // the name of the ball the route is for

  void ShowHint();      // the button
  void GetHint();       // the rewarded video was watched
  void CloseNoRoute();  // the panel's close button

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  struct Turn {
    int car = -1;                 // index into the sequencer's cars
    int ball = -1;                // index into the model's balls
    tintrail::solver::DrawnPaths drawn;     // accepted paths of the balls before it
  };
  eng::GameObject* currentLevel() const;
  void newRun(eng::GameObject* level);
  std::optional<Turn> turnNow() const;
  void showRoute(const Turn& turn, const tintrail::solver::Hint& hint);
  void clearRoute();
  void showPrice();
  // Why a tap cannot be served now ("" when it can).
  // `readBalance`: whether a coin price is checked against the saved
  // balance (the tap does; the look, every frame, does not).
  std::string offReason(bool readBalance) const;
  bool needsVideo(bool readBalance) const;
  void say(const std::string& why);
  void showLook();

  eng::Ref<eng::GameObject> run_level;  // the level this run plays
  std::optional<tintrail::solver::LevelModel> model;
  bool driving = false;     // the drive of this run has started
  std::string shown_key;    // the turn the route on show is for
  bool no_route = false;    // what is on show for that turn is "no route wins from here"
  // "No route wins from here" came up by itself this run: a later turn
  // with no route either does not bring it up again ("Keep playing" was the
  // answer); a tap on the hint button does.
  bool told_no_route = false;
  double notice_until = 0;  // real time the notice goes
  std::shared_ptr<const tintrail::solver::Hint> last_hint;  // the plan last shown, kept while it still wins
  std::vector<eng::Ref<eng::GameObject>> ghosts;
  Player player;
};
