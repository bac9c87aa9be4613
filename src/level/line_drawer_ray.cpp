#include "level/line_drawer_ray.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/content/type_builder.h"
#include "engine/content/objects.h"
#include "engine/input/touch_codec.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "level/ball_themes.h"
#include "level/level_manager.h"
#include "level_ui/haptics.h"
#include "level_ui/level_run.h"
#include "level/line_control_manager.h"
#include "level/park_spot.h"
#include "level/path_colors.h"
#include "level/ray_under_finger.h"
#include "level/speed_zone.h"
#include "level/wall.h"
#include "solver/pieces.h"
#include "level_ui/level_ui_manager.h"
#include "level_ui/sfx_manager.h"
#include "progress/player_codec.h"
#include "progress/save_system.h"
#include "progress/score_manager.h"

using eng::GameObject;
using eng::TouchPhase;
using eng::Vec2;

void LineDrawerRay::awake() {
  run_ = LevelRun::current().id();
  gameObject()->setSmoothMotion(true);  // moves in fixed steps
  car = colorName(car_color);
  // The seven names are all in the game's palette; an unknown one would leave white.
  mycolor = PathColor(car).value_or(eng::Color{});
  // The turn mark (the ball's effect, a white ring) takes the ball's colour.
  if (auto* mark = gameObject()->getComponent<eng::ParticleSystem>())
    mark->startColor = eng::Color{mycolor.r, mycolor.g, mycolor.b, mark->startColor.a};
  player.LoadPLayer();
  BallThemes* themes = BallThemes::Instance.get();
  auto* sprite = gameObject()->getComponent<eng::SpriteRenderer>();
  if (!themes || !sprite) return;
  if (player.currentPlayer < 0 || static_cast<size_t>(player.currentPlayer) >= themes->themes.size()) {
    // A skin index without an entry: the ball keeps its template's sprite.
    eng::Log::write("no ball skin " + std::to_string(player.currentPlayer) + "; keeping the default sprite");
    return;
  }
  if (auto img = themes->themes[static_cast<size_t>(player.currentPlayer)].GetImage(car)) sprite->sprite = img;
}

void LineDrawerRay::MoveCar() {
  if (moving) return;
  DestroyPath();
  moving = true;
}

void LineDrawerRay::DestroyPath() {
  GameObject* self = gameObject();
  for (size_t i = 0; i < self->childCount(); ++i) eng::Objects::destroy(self->child(i));
}

bool LineDrawerRay::inPlayingRun() const {
  const LevelRun& run = LevelRun::current();
  return run.id() == run_ && run.playing();
}

void LineDrawerRay::update() {
  handleTouchOfThisFrame();
  // The drive moves in fixed steps; a frame that holds none still asks
  // for the frame in which the next one falls due.
  if (moving) eng::Time::wakeIn(eng::Time::untilFixedStep());
}

// The drive advances in fixed steps of the solver's frame time, so a set of
// paths ends the same way at any display rate (contacts, parks and coins
// are the physics step's, right after each step).
void LineDrawerRay::fixedUpdate() { drive(); }

void LineDrawerRay::handleTouchOfThisFrame() {
  long long frame = eng::Time::frameCount();
  if (touchFrame_ == frame) return;
  touchFrame_ = frame;
  handleTouch();
}

void LineDrawerRay::handleTouch() {
  if (eng::Input::touchCount() <= 0) return;
  touch = eng::Input::getTouch(0);

  if (touch.phase == TouchPhase::Began) {
    // Only a stroke that begins on this ball concerns it; a touch anywhere
    // else leaves its path (and its drive) as they are.
    auto hit = rayUnderFinger(touch.position);
    candraw = hit && hit->object.get() == gameObject();
    if (candraw) {
      dropStroke();
      stroke.clear();
      held_ = true;
      blocked_ = false;
      if (auto* ui = LevelUiManager::Instace.get()) ui->DisbaleTutorial();
    }
  }

  if (touch.phase == TouchPhase::Moved && candraw && held_) {
    // Every place the finger passed since the last frame, then where it is:
    // a fast finger on a slow frame draws the same stroke as on a fast one.
    for (Vec2 at : touch.path) strokeThrough(at);
    strokeThrough(touch.position);
  }

  if (touch.phase == TouchPhase::Canceled && held_) {
    // Taken away mid-stroke (an ad came up): a release nowhere.
    candraw = false;
    dropStroke();
    return;
  }

  if (touch.phase == TouchPhase::Ended && held_) {
    // Only a stroke that began on the ball can give it a path: a bare tap
    // on its spot is no path.
    held_ = false;
    auto hit = rayUnderFinger(touch.position);
    if (!hit || !hit->object) return;  // lifted over nothing: the stroke's dots stay, nothing is handed on
    GameObject* obj = hit->object.get();
    auto* spot = obj->tag == "park" ? obj->getComponent<ParkSpot>() : nullptr;
    if (!spot || colorName(spot->car_color) != car) {
      dropStroke();
      return;
    }
    // A stroke a wall stopped, or a last leg through a wall, is no path.
    Vec2 last = stroke.empty() ? gameObject()->position().xy() : stroke.back();
    if (blocked_ || Wall::legBlocked(last, obj->position().xy())) {
      dropStroke();
      return;
    }
    acceptStroke(*obj);
  }
}

void LineDrawerRay::strokeThrough(Vec2 screen) {
  if (blocked_) return;
  // Dots go down over the ground up to the spot's own collider, as they
  // always did; only lifting the finger uses the whole drawn spot. Gates
  // and sweepers are drawn across (the ball meets them only if it comes
  // at the wrong time); a wall stops the stroke: no dot near it, none
  // after it.
  auto hit = rayUnderFinger(screen, false);
  if (hit && Wall::nearAny(hit->point)) {
    stopAt(hit->point);
  } else if (hit && (hit->tag == "ground" || hit->tag == "gate" || hit->tag == "sweeper")) {
    Vec2 p = hit->point;
    if (stroke.empty() || Vec2::distance(p, stroke.back()) > 0.6f) {
      Vec2 from = stroke.empty() ? gameObject()->position().xy() : stroke.back();
      if (Wall::legBlocked(from, p))
        stopAt(from);  // the finger jumped across the wall: the mark at its near side
      else
        layDot(p);
    }
  }
}

void LineDrawerRay::stopAt(Vec2 at) {
  blocked_ = true;
  level_ui::feel(level_ui::Haptic::Blocked);
  if (stopMark_) eng::Objects::destroy(stopMark_.get());
  GameObject* mark = eng::Objects::cloneAt(stop_prefab, eng::Vec3(at.x, at.y, 0));
  if (!mark) return;
  // On the board, not on the ball: it stays where the wall stopped the
  // stroke if the ball drives off before it has faded.
  if (GameObject* board = gameObject()->parent()) mark->setParent(board, true);
  stopMark_ = eng::Ref<GameObject>(mark);
}

void LineDrawerRay::layDot(Vec2 p) {
  GameObject* dot = eng::Objects::cloneAt(path_prefab, eng::Vec3(p.x, p.y, 0));
  if (dot) {
    if (auto* r = dot->getComponent<eng::SpriteRenderer>()) r->color = mycolor;
    dot->setParent(gameObject(), true);
    strokeDots_.emplace_back(dot);
  }
  stroke.push_back(p);
}

void LineDrawerRay::dropStroke() {
  for (auto& d : strokeDots_)
    if (d) eng::Objects::destroy(d.get());
  strokeDots_.clear();
  held_ = false;
}

void LineDrawerRay::acceptStroke(GameObject& spot) {
  if (eng::Prefs::getInt("tutorial") == 0)
    if (auto* ui = LevelUiManager::Instace.get()) ui->NextTutorial();
  // The new path replaces the old one, and its dots the old path's.
  GameObject* self = gameObject();
  for (size_t i = 0; i < self->childCount(); ++i) {
    GameObject* child = self->child(i);
    bool ofStroke = std::any_of(strokeDots_.begin(), strokeDots_.end(), [&](auto& d) { return d.get() == child; });
    if (!ofStroke) eng::Objects::destroy(child);
  }
  strokeDots_.clear();
  stroke.push_back(spot.position().xy());
  all_positions = std::move(stroke);
  stroke.clear();
  currentpostion = 0;
  level_ui::feel(level_ui::Haptic::PathAccepted);
  if (auto* seq = LineControlManager::Instance.get()) seq->PathAccepted(*this);
}

void LineDrawerRay::drive() {
  if (!moving || held_) return;
  // The balls of a failed run stand where they crashed, whatever the time
  // scale does under the fail panel.
  const LevelRun& run = LevelRun::current();
  if (run.id() != run_ || run.outcome() == LevelRun::Outcome::Failed) return;
  if (currentpostion < static_cast<int>(all_positions.size())) {
    Vec2 target = all_positions[static_cast<size_t>(currentpostion)];
    GameObject* self = gameObject();
    // Mud and boost ground scale the step while the centre is inside.
    Vec2 here = self->position().xy();
    float reach = tintrail::solver::stepReach(moveSpeed, SpeedZone::factorAt(here), eng::Time::fixedDeltaTime());
    Vec2 next = Vec2::moveTowards(here, target, reach);
    self->setPosition(eng::Vec3(next.x, next.y, 0));
    if ((next - target).sqrMagnitude() < 1e-10f) ++currentpostion;
  } else {
    currentpostion = 0;
    moving = false;
  }
}

void LineDrawerRay::onTriggerEnter(GameObject& other) {
  if (LevelRun::current().id() != run_ || LevelRun::current().over()) return;
  if (other.tag == "park") {
    if (!inPlayingRun()) return;
    auto* spot = other.getComponent<ParkSpot>();
    if (spot && colorName(spot->car_color) == car) {
      spot->isParked = true;
      if (auto* sfx = SFXManager::Instance.get()) sfx->SoundGoal();
    }
    GameObject* lm = eng::Objects::find("LevelManager");
    auto* manager = lm ? lm->getComponent<LevelManager>() : nullptr;
    if (manager && manager->CheckLevel()) {
      Player p;
      p.LoadPLayer();
      if (auto* ui = LevelUiManager::Instace.get()) {
        if (p.levelspassed < 4)
          ui->LevelComplete();
        else
          ui->ShowGiftPopUp();
      }
    }
  } else if (other.tag == "coin") {
    // A decided run takes no more coins: its stars were given at the win.
    if (!inPlayingRun()) return;
    other.setActive(false);
    if (auto* sfx = SFXManager::Instance.get()) sfx->SoundCoin();
    if (auto* score = ScoreManager::Instance.get()) score->AddCoin();
  }
}

bool LineDrawerRay::failsOnContact(const std::string& tag) {
  return tag == "car" || tag == "wall" || tag == "sweeper" || tag == "gate";
}

void LineDrawerRay::onContactBegin(GameObject& other) {
  if (!failsOnContact(other.tag) || !inPlayingRun()) return;
  level_ui::feel(level_ui::Haptic::Contact);
  if (auto* sfx = SFXManager::Instance.get()) sfx->SoundGameOver();
  if (auto* ui = LevelUiManager::Instace.get()) ui->LevelFail();
}

void LineDrawerRay::bind() {
  eng::Registry::global()
      .add<LineDrawerRay>("LineDrawerRay")
      .field("path_prefab", &LineDrawerRay::path_prefab)
      .field("stop_prefab", &LineDrawerRay::stop_prefab)
      .field("touch", &LineDrawerRay::touch)
      .field("moving", &LineDrawerRay::moving)
      .field("candraw", &LineDrawerRay::candraw)
      .field("moveSpeed", &LineDrawerRay::moveSpeed)
      .field("currentpostion", &LineDrawerRay::currentpostion)
      .field("all_positions", &LineDrawerRay::all_positions)
      .field("stroke", &LineDrawerRay::stroke)
      .field("car_color", &LineDrawerRay::car_color)
      .field("player", &LineDrawerRay::player)
      .field("car", &LineDrawerRay::car)
      .field("mycolor", &LineDrawerRay::mycolor)
      .op("MoveCar", &LineDrawerRay::MoveCar)
      .op("DestroyPath", &LineDrawerRay::DestroyPath);
}
