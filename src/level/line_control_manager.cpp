#include "level/line_control_manager.h"

#include "engine/app/log.h"
#include "engine/content/type_builder.h"
#include "engine/content/objects.h"
#include "engine/core/singleton.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"
#include "level/level_manager.h"
#include "level/line_drawer_ray.h"
#include "level/sweeper.h"
#include "level_ui/level_play_hooks.h"
#include "level_ui/level_run.h"
#include "level_ui/level_ui_manager.h"

eng::Ref<LineControlManager> LineControlManager::Instance;

void LineControlManager::awake() { eng::claimSingleton(Instance, this); }

void LineControlManager::start() {
  current_car = 0;
  startSequence(load());
}

void LineControlManager::onDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void LineControlManager::findCars() {
  cars.clear();
  for (auto* o : eng::Objects::findWithTag("car")) cars.emplace_back(o);
}

void LineControlManager::update() {
  // The stall is counted in fixed steps: keep them coming while it counts.
  if (driving_ && LevelRun::current().playing()) eng::Time::wakeIn(eng::Time::untilFixedStep());
}

void LineControlManager::fixedUpdate() {
  if (!driving_ || !LevelRun::current().playing()) return;
  const eng::Input* input = eng::Input::current();
  bool fingerDown = input && input->count() > 0;  // also a finger the UI holds
  if (!stall_.tick(eng::Time::fixedDeltaTime(), anyBallDriving(), fingerDown)) return;
  eng::GameObject* lm = eng::Objects::find("LevelManager");
  auto* goal = lm ? lm->getComponent<LevelManager>() : nullptr;
  if (goal && goal->CheckLevel()) return;
  // No ball will reach the empty spot any more: the run fails as on a crash.
  if (auto* ui = LevelUiManager::Instace.get()) ui->LevelFail();
}

bool LineControlManager::anyBallDriving() const {
  for (auto& c : cars)
    if (c)
      if (auto* d = c->getComponent<LineDrawerRay>(); d && d->moving && d->isActiveAndEnabled()) return true;
  return false;
}

eng::Sequence LineControlManager::load() {
  driving_ = false;
  cars.clear();
  ++loads_;
  co_await eng::WaitSeconds(0.5);
  --loads_;
  findCars();
  SetupCarsLine();
}

void LineControlManager::SetupCarsLine() {
  for (auto& c : cars) {
    if (!c) continue;
    if (auto* d = c->getComponent<LineDrawerRay>()) d->setEnabled(false);
    if (auto* p = c->getComponent<eng::ParticleSystem>()) p->stop();
    eng::Log::write("ASDASD");
  }
  if (current_car < 0 || current_car >= static_cast<int>(cars.size())) return;
  eng::GameObject* ball = cars[static_cast<size_t>(current_car)].get();
  if (!ball) return;
  if (auto* d = ball->getComponent<LineDrawerRay>()) d->setEnabled(true);
  if (auto* p = ball->getComponent<eng::ParticleSystem>()) p->play();
}

void LineControlManager::NewLine() {
  eng::Log::write("!#!@#@!#");
  ++current_car;
  SetupCarsLine();
}

void LineControlManager::PathAccepted(LineDrawerRay& drawer) {
  if (driving_) {
    drawer.DestroyPath();
    drawer.moving = true;  // from where it stands
    return;
  }
  auto hasPath = [&](size_t i) {
    eng::GameObject* ball = cars[i].get();
    auto* d = ball ? ball->getComponent<LineDrawerRay>() : nullptr;
    return !d || d->hasPath();
  };
  while (current_car >= 0 && current_car < static_cast<int>(cars.size()) && hasPath(static_cast<size_t>(current_car))) {
    if (current_car < static_cast<int>(cars.size()) - 1) {
      NewLine();
    } else {
      EnableAllLines();
      return;
    }
  }
}

void LineControlManager::EnableAllLines() {
  driving_ = true;
  Sweeper::startAll();  // the sweepers set off in the same fixed step as the balls
  stall_.reset();
  findCars();
  for (auto& c : cars) {
    if (!c) continue;
    auto* d = c->getComponent<LineDrawerRay>();
    if (d) d->setEnabled(true);
    if (auto* p = c->getComponent<eng::ParticleSystem>()) p->stop();
    if (d && !d->moving) {
      d->DestroyPath();
      d->moving = true;
    }
  }
}

void LineControlManager::DisableAllLines() {
  findCars();
  for (auto& c : cars)
    if (c)
      if (auto* d = c->getComponent<LineDrawerRay>()) d->setEnabled(false);
}

void LineControlManager::bind() {
  eng::Registry::global()
      .add<LineControlManager>("LineControlManager")
      .field("cars", &LineControlManager::cars)
      .field("current_car", &LineControlManager::current_car)
      .op("NewLine", &LineControlManager::NewLine)
      .op("EnableAllLines", &LineControlManager::EnableAllLines)
      .op("DisableAllLines", &LineControlManager::DisableAllLines)
      .sequence("load", &LineControlManager::load);

  // The level UI's buttons start the turns again through this.
  level_ui::levelPlay().restartTurns = [] {
    if (LineControlManager* seq = LineControlManager::Instance.get()) seq->startSequence("load");
  };
}
