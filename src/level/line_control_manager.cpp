#include "level/line_control_manager.h"

#include "engine/app/log.h"
#include "engine/core/objects.h"
#include "engine/render/particle_system.h"
#include "level/line_drawer_ray.h"

eng::Ref<LineControlManager> LineControlManager::Instance;

void LineControlManager::awake() {
  if (Instance) {
    eng::Objects::destroy(gameObject());
    return;
  }
  Instance = eng::Ref<LineControlManager>(this);
}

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

eng::Sequence LineControlManager::load() {
  cars.clear();
  co_await eng::WaitSeconds(0.5);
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

void LineControlManager::EnableAllLines() {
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
