// A world with a physics world, and helpers that build the game's kinds of
// physics objects in code: balls (dynamic circles), spots and coins (static
// circle sensors), ground (a static box). A Recorder on an object logs every
// trigger and contact it receives as "receiver>other" lines.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace physics_test {

struct EventLog {
  std::vector<std::string> triggers, contacts;
  void clear() {
    triggers.clear();
    contacts.clear();
  }
};

class Recorder : public eng::Component {
 public:
  EventLog* log = nullptr;
  std::function<void(eng::GameObject& self, eng::GameObject& other)> onTrigger;
  void onTriggerEnter(eng::GameObject& other) override {
    log->triggers.push_back(gameObject()->name + ">" + other.name);
    if (onTrigger) onTrigger(*gameObject(), other);
  }
  void onContactBegin(eng::GameObject& other) override {
    log->contacts.push_back(gameObject()->name + ">" + other.name);
  }
};

class PhysicsWorld : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60.f;

  eng::World world;
  eng::Physics2D physics{world};
  EventLog log;
  // No engine: the world and its physics are what the static helpers use.
  eng::Context services{.world = &world, .physics = &physics};
  eng::Context::Scope useServices{services};

  eng::GameObject* object(const std::string& name, eng::Vec2 at, const std::string& tag) {
    eng::GameObject* o = world.createObject(name);
    o->tag = tag;
    o->localPosition = eng::Vec3(at.x, at.y, 0.f);
    o->addComponent<Recorder>()->log = &log;
    return o;
  }
  eng::GameObject* ball(const std::string& name, eng::Vec2 at, float radius = 0.5f) {
    eng::GameObject* o = object(name, at, "car");
    o->addComponent<eng::Rigidbody2D>();
    o->addComponent<eng::CircleCollider2D>()->radius = radius;
    return o;
  }
  eng::GameObject* sensor(const std::string& name, eng::Vec2 at, const std::string& tag = "park",
                          float radius = 0.5f) {
    eng::GameObject* o = object(name, at, tag);
    auto* c = o->addComponent<eng::CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = true;
    return o;
  }
  eng::GameObject* ground(const std::string& name, eng::Vec2 at, eng::Vec2 size) {
    eng::GameObject* o = object(name, at, "ground");
    o->addComponent<eng::BoxCollider2D>()->size = size;
    return o;
  }

  static void moveTo(eng::GameObject* o, eng::Vec2 p) { o->setPosition(eng::Vec3(p.x, p.y, 0.f)); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) physics.step(kDt);
  }
  // One frame's physics and end-of-frame destruction.
  void frame() {
    physics.step(kDt);
    world.flushDestroyed();
  }
};

}  // namespace physics_test
