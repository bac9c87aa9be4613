#include "hint/level_hint.h"

#include <algorithm>
#include <cmath>

#include "ads/google_admob_controller.h"
#include "ads/reward_codes.h"
#include "engine/content/type_builder.h"
#include "level_ui/level_run.h"
#include "engine/app/log.h"
#include "engine/content/objects.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_tweens.h"
#include "hint/hint_planner.h"
#include "level/line_control_manager.h"
#include "level/line_drawer_ray.h"
#include "level/live_level.h"
#include "level/path_colors.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "level_ui/level_run.h"
#include "level_ui/level_ui_manager.h"
#include "level_ui/ui_steps.h"
#include "progress/saturating.h"
#include "progress/save_system.h"
#include "settings/settings.h"

namespace solver = tintrail::solver;
using eng::GameObject;
using eng::Vec2;

eng::Ref<LevelHint> LevelHint::Instance;

namespace {

LineDrawerRay* drawerOf(const eng::Ref<GameObject>& car) {
  GameObject* o = car.get();
  return o ? o->getComponent<LineDrawerRay>() : nullptr;
}

int ballIndex(const tintrail::solver::LevelModel& m, const std::string& name) {
  for (size_t i = 0; i < m.balls.size(); ++i)
    if (m.balls[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

void LevelHint::awake() {
  if (Instance) {
    eng::Objects::destroy(gameObject());
    return;
  }
  Instance = eng::Ref<LevelHint>(this);
}

void LevelHint::onDestroy() {
  if (Instance.get() == this) Instance = {};
}

void LevelHint::start() { showPrice(); }

GameObject* LevelHint::currentLevel() const {
  GameObject* holder = LevelDetails.get();
  if (!holder) return nullptr;
  // A restart in place adds the new level before the old one is gone.
  for (size_t i = holder->childCount(); i-- > 0;)
    if (GameObject* c = holder->child(i); c && !c->isPendingDestroy()) return c;
  return nullptr;
}

void LevelHint::newRun(GameObject* level) {
  clearRoute();
  run_level = eng::Ref<GameObject>(level);
  model.reset();
  last_hint.reset();
  unlocked = false;
  driving = false;
  told_no_route = false;
  if (GameObject* p = no_route_panel.get()) p->setActive(false);
  showPrice();
}

void LevelHint::update() {
  if (Instance.get() != this) return;
  GameObject* level = currentLevel();
  if (level != run_level.get()) newRun(level);
  if (GameObject* n = notice.get(); n && n->activeSelf() && eng::Time::realtime() >= notice_until) n->setActive(false);
  showLook();
  if (!level) return;
  if (!model) model = tintrail::modelOfLiveLevel(*level, nullptr);
  if (LineControlManager* seq = LineControlManager::Instance.get())
    for (const auto& car : seq->cars)
      if (LineDrawerRay* d = drawerOf(car); d && d->moving) driving = true;
  if (!unlocked || driving || !model) {
    clearRoute();
    return;
  }
  std::optional<Turn> turn = turnNow();
  if (!turn) {
    clearRoute();
    return;
  }
  std::string key = std::to_string(turn->car) + "#" + tintrail::HintPlanner::drawnKey(turn->drawn);
  if (key == shown_key) return;
  clearRoute();  // the trail of a stroke now accepted
  std::shared_ptr<const solver::Hint> h = tintrail::HintPlanner::shared().hint(*model, turn->drawn, last_hint);
  if (!h) return;  // being worked out; shown on the frame it is ready
  shown_key = key;
  if (h->found) {
    last_hint = h;
    showRoute(*turn, *h);
  } else {
    no_route = true;
    eng::Log::write("hint: no route wins from the paths drawn (" + h->reason + ")");
    if (GameObject* p = no_route_panel.get(); p && !told_no_route) {
      told_no_route = true;
      eng::popIn(p, true, eng::PopEnd::None);
    }
  }
}

std::optional<LevelHint::Turn> LevelHint::turnNow() const {
  LineControlManager* seq = LineControlManager::Instance.get();
  if (!seq || !model || seq->cars.empty()) return std::nullopt;
  const int k = seq->current_car;
  if (k < 0 || k >= static_cast<int>(seq->cars.size())) return std::nullopt;
  LineDrawerRay* d = drawerOf(seq->cars[static_cast<size_t>(k)]);
  if (!d || !d->enabled()) return std::nullopt;
  Turn t;
  t.car = k;
  t.ball = ballIndex(*model, seq->cars[static_cast<size_t>(k)]->name);
  if (t.ball < 0) return std::nullopt;
  t.drawn.assign(model->balls.size(), std::nullopt);
  // The balls before it have accepted paths: their dots, then the spot's
  // centre, which the solver adds itself. A path emptied since (the ball
  // was taken up again) is solved for like the balls still to come.
  for (int j = 0; j < k; ++j) {
    const eng::Ref<GameObject>& car = seq->cars[static_cast<size_t>(j)];
    LineDrawerRay* dj = drawerOf(car);
    int b = car ? ballIndex(*model, car->name) : -1;
    if (!dj || b < 0 || dj->all_positions.empty()) continue;
    t.drawn[static_cast<size_t>(b)] =
        std::vector<Vec2>(dj->all_positions.begin(), dj->all_positions.end() - 1);
  }
  return t;
}

void LevelHint::showRoute(const Turn& turn, const solver::Hint& hint) {
  route = solver::hintRoute(*model, hint, turn.ball);
  route_ball = model->balls[static_cast<size_t>(turn.ball)].name;
  GameObject* level = run_level.get();
  if (!level || route.size() < 2 || !ghost_dot || ghost_spacing <= 0.f) return;
  eng::Color colour = PathColor(solver::colorName(model->balls[static_cast<size_t>(turn.ball)].color))
                          .value_or(eng::Color{});
  colour.a *= ghost_alpha;
  // Dots every ghost_spacing along the route, clear of the ball and the spot.
  const float startClear = model->balls[static_cast<size_t>(turn.ball)].radius;
  const float total = solver::pathLength(route.front(), std::vector<Vec2>(route.begin() + 1, route.end()));
  float along = 0.f, next = startClear + ghost_spacing * 0.5f;
  for (size_t i = 0; i + 1 < route.size(); ++i) {
    Vec2 a = route[i], b = route[i + 1];
    float len = Vec2::distance(a, b);
    while (len > 0.f && next <= along + len && next < total - startClear) {
      Vec2 p = a + (b - a) * ((next - along) / len);
      if (GameObject* dot = eng::Objects::cloneAt(ghost_dot, eng::Vec3(p.x, p.y, 0), level)) {
        if (auto* r = dot->getComponent<eng::SpriteRenderer>()) r->color = colour;
        ghosts.emplace_back(dot);
      }
      next += ghost_spacing;
    }
    along += len;
  }
}

void LevelHint::clearRoute() {
  for (auto& g : ghosts)
    if (GameObject* o = g.get()) eng::Objects::destroy(o);
  ghosts.clear();
  route.clear();
  route_ball.clear();
  shown_key.clear();
  no_route = false;
}

void LevelHint::showPrice() {
  const int price = BuildSettings::current().hintPrice;
  if (GameObject* t = price_tag.get()) t->setActive(!unlocked && price > 0);
  if (GameObject* t = video_tag.get()) t->setActive(!unlocked && price == 0);
  level_ui::setText(price_text, std::to_string(price));
}

bool LevelHint::needsVideo(bool readBalance) const {
  if (!GoogleAdMobController::Instance()) return false;  // a build without ads gives hints free
  const int price = BuildSettings::current().hintPrice;
  if (price == 0) return true;
  if (!readBalance) return false;  // the look does not read the save every frame: the tap does
  Player p;
  p.LoadPLayer();
  return p.coins < price;
}

std::string LevelHint::offReason(bool readBalance) const {
  if (!LevelRun::current().playing()) return "The level is over";
  if (LevelUiManager* ui = LevelUiManager::Instace.get(); ui && ui->AnyPanelUp()) return "No hint now";
  if (LineControlManager* seq = LineControlManager::Instance.get())
    if (driving || seq->driving() || (!seq->cars.empty() && seq->current_car >= static_cast<int>(seq->cars.size())))
      return "No hint once every ball has its path";
  if (unlocked) return "";
  if (needsVideo(readBalance)) {
    GoogleAdMobController* ads = GoogleAdMobController::Instance();
    if (!ads->RewardedAdReady()) return "No video to watch right now";
  }
  return "";
}

void LevelHint::showLook() {
  GameObject* b = hint_button.get();
  auto* g = b ? b->getComponent<eng::CanvasGroup>() : nullptr;
  if (g) g->setAlpha(offReason(false).empty() ? 1.f : off_alpha);
}

void LevelHint::say(const std::string& why) {
  eng::Log::write("hint: " + why);
  level_ui::setText(notice_text, why);
  if (GameObject* n = notice.get()) n->setActive(true);
  notice_until = eng::Time::realtime() + notice_seconds;
}

void LevelHint::ShowHint() {
  level_ui::click();
  if (std::string why = offReason(true); !why.empty()) {
    say(why);  // and nothing is charged
    return;
  }
  if (unlocked) {
    // Paid for this run: the trail is on the board, or nothing wins.
    if (no_route) eng::popIn(no_route_panel.get(), true, eng::PopEnd::None);
    return;
  }
  // The planner starts here, for the turn now, while the hint is paid for:
  // most runs never ask for a hint, and on a phone every level's search
  // would cost battery for nothing.
  if (std::optional<Turn> turn = turnNow())
    tintrail::HintPlanner::shared().hint(*model, turn->drawn, last_hint);
  else if (model)
    tintrail::HintPlanner::shared().hint(*model, solver::DrawnPaths(model->balls.size()));
  const int price = BuildSettings::current().hintPrice;
  player.LoadPLayer();
  if (price > 0 && player.coins >= price) {
    player.coins = SaturatingAdd(player.coins, -price);
    SaveSystem::SavePlayer(player);
    GetHint();
    return;
  }
  // No price, or too few coins: a video pays. A build without ads has no
  // one to pay, so the hint is free there.
  if (GoogleAdMobController* ads = GoogleAdMobController::Instance()) {
    ads->CheckReward = kRewardCode;
    ads->ShowRewardedAd();
    return;
  }
  GetHint();
}

void LevelHint::GetHint() {
  unlocked = true;
  LevelRun::current().noteHint();  // a win of this run earns no "without the hint" star
  showPrice();
}

void LevelHint::CloseNoRoute() {
  level_ui::click();
  eng::popOut(no_route_panel.get(), true);
}

void LevelHint::bind() {
  using H = LevelHint;
  eng::Registry::global()
      .add<H>("LevelHint")
      .field("LevelDetails", &H::LevelDetails)
      .field("price_tag", &H::price_tag)
      .field("price_text", &H::price_text)
      .field("video_tag", &H::video_tag)
      .field("no_route_panel", &H::no_route_panel)
      .field("hint_button", &H::hint_button)
      .field("notice", &H::notice)
      .field("notice_text", &H::notice_text)
      .field("notice_seconds", &H::notice_seconds)
      .field("off_alpha", &H::off_alpha)
      .field("ghost_dot", &H::ghost_dot)
      .field("ghost_spacing", &H::ghost_spacing)
      .field("ghost_alpha", &H::ghost_alpha)
      .field("unlocked", &H::unlocked)
      .field("route", &H::route)
      .field("route_ball", &H::route_ball)
      .field("no_route", &H::no_route)
      .op("ShowHint", &H::ShowHint)
      .op("GetHint", &H::GetHint)
      .op("CloseNoRoute", &H::CloseNoRoute);
  // A watched video for a hint.
  RewardCodes::handle(H::kRewardCode, [](int) {
    LevelHint* h = LevelHint::Instance.get();
    if (h) h->GetHint();
    return h != nullptr;
  });
}
