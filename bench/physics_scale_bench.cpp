// Physics at scale: the engine's step (body sync, world step, delivery)
// against the floor of Box2D alone doing the same: the same bodies and
// shapes, the moving ones placed by hand every frame, one world step, the
// overlaps that began collected from a contact listener. From a level's
// size (16 bodies) to 10,000.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/context.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace {

using namespace eng;

constexpr float kDt = 1.f / 60.f;

// A quarter of the bodies are balls that each drive round a circle; the
// rest are trigger spots on a grid the balls cross.
struct Layout {
  struct Spot {
    float x, y;
  };
  std::vector<Spot> spots, centres;
  // For 16 bodies: 4 balls and 12 spots, side = ceil(sqrt(12)) = 4, so the spots fill 4 columns by
  // 3 rows, 1.2 apart. Centres go side / 2 + 1 = 3 to a row at twice that spacing, so ball 3
  // starts the second row at (0.6, 3.0).
  explicit Layout(int bodies) {
    const int balls = std::max(1, bodies / 4);
    const int side = std::max(1, int(std::ceil(std::sqrt(double(bodies - balls)))));
    for (int i = 0; i < bodies - balls; ++i) spots.push_back({1.2f * float(i % side), 1.2f * float(i / side)});
    for (int i = 0; i < balls; ++i) centres.push_back({0.6f + 2.4f * float(i % (side / 2 + 1)), 0.6f + 2.4f * float(i / (side / 2 + 1))});
  }
  // Depends on nothing but the index and the time, so both benchmarks move their balls along the
  // same paths. The radius runs from 0.8 to 1.2, and a lap takes pi seconds, about 188 frames.
  Spot ballAt(size_t i, float t) const {
    float phase = float(i) * 0.39f, r = 0.8f + 0.1f * float(i % 5);
    return {centres[i].x + r * std::cos(t * 2.f + phase), centres[i].y + r * std::sin(t * 2.f + phase)};
  }
};

// Sits on balls and spots alike and adds to one shared total. The pointer is borrowed and must be
// set before the first step, since the handlers use it unchecked.
struct Counter : Component {
  long long* events = nullptr;
  void onTriggerEnter(GameObject&) override { ++*events; }
  void onContactBegin(GameObject&) override { ++*events; }
};

void BM_PhysicsStep(benchmark::State& state) {
  const Layout layout(int(state.range(0)));
  World world;
  Physics2D physics{world};
  Context services{.world = &world, .physics = &physics};
  // Declared after world and physics, so the scope and the context pointing at them are destroyed
  // first.
  Context::Scope useServices{services};
  long long events = 0;
  auto add = [&](Layout::Spot at, float radius, bool trigger) {
    GameObject* o = world.createObject(trigger ? "spot" : "ball");
    o->localPosition = Vec3(at.x, at.y, 0.f);
    o->addComponent<Counter>()->events = &events;
    auto* c = o->addComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return o;
  };
  for (auto s : layout.spots) add(s, 0.3f, true);
  std::vector<GameObject*> balls;
  for (size_t i = 0; i < layout.centres.size(); ++i) {
    GameObject* b = add(layout.ballAt(i, 0.f), 0.45f, false);
    // The balls alone get a Rigidbody2D; a spot has just its trigger collider, the counterpart of
    // the static sensor bodies in BM_Box2DAlone.
    b->addComponent<Rigidbody2D>();
    balls.push_back(b);
  }
  float t = 0.f;
  long long frames = 0;
  for (auto _ : state) {
    // Simulated time moves by a fixed step per iteration, so the paths do not depend on how fast
    // the machine runs.
    t += kDt;
    for (size_t i = 0; i < balls.size(); ++i) {
      Layout::Spot p = layout.ballAt(i, t);
      balls[i]->localPosition = Vec3(p.x, p.y, 0.f);
    }
    physics.step(kDt);
    ++frames;
  }
  state.counters["bodies"] = double(physics.bodyCount());
  state.counters["events/frame"] = double(events) / double(frames);
}
// The sizes run are 16, 25, 125, 625, 3125 and 10000: both ends, and the powers of 5 between them.
BENCHMARK(BM_PhysicsStep)->RangeMultiplier(5)->Range(16, 10000)->Unit(benchmark::kMicrosecond);

// The floor.
struct Begins : b2ContactListener {
  struct Pair {
    b2Body *a, *b;
  };
  std::vector<Pair> began;
  // Runs inside Step, while the world is locked, so it just records the bodies; the benchmark
  // walks the list once Step has returned.
  void BeginContact(b2Contact* c) override { began.push_back({c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody()}); }
};

void BM_Box2DAlone(benchmark::State& state) {
  const Layout layout(int(state.range(0)));
  b2World box(b2Vec2(0.f, 0.f));
  box.SetAllowSleeping(false);
  box.SetContinuousPhysics(false);
  Begins listener;
  // Box2D keeps this pointer without owning the listener, which therefore has to outlive every
  // Step.
  box.SetContactListener(&listener);
  auto add = [&](Layout::Spot at, float radius, bool trigger) {
    b2BodyDef def;
    def.type = trigger ? b2_staticBody : b2_dynamicBody;
    def.position.Set(at.x, at.y);
    def.fixedRotation = true;
    def.allowSleep = false;
    b2Body* body = box.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.isSensor = trigger;
    fd.density = 0.f;
    fd.friction = 0.f;
    // CreateFixture clones the shape, so the local circle may go out of scope afterwards.
    body->CreateFixture(&fd);
    return body;
  };
  for (auto s : layout.spots) add(s, 0.3f, true);
  std::vector<b2Body*> balls;
  for (size_t i = 0; i < layout.centres.size(); ++i) balls.push_back(add(layout.ballAt(i, 0.f), 0.45f, false));
  float t = 0.f;
  long long frames = 0, events = 0;
  for (auto _ : state) {
    t += kDt;
    for (size_t i = 0; i < balls.size(); ++i) {
      Layout::Spot p = layout.ballAt(i, t);
      balls[i]->SetTransform(b2Vec2(p.x, p.y), 0.f);
      // Clears the velocity the last step's collisions left, so a ball enters the step exactly
      // where ballAt put it and at rest.
      balls[i]->SetLinearVelocity(b2Vec2(0.f, 0.f));
    }
    // Emptied before the step so that the events counted below belong to this frame alone; the
    // vector keeps its capacity.
    listener.began.clear();
    box.Step(kDt, 8, 3);
    // Each overlap reaches both bodies, as the engine's handlers do.
    for (auto& p : listener.began) {
      benchmark::DoNotOptimize(p.a->GetUserData().pointer);
      benchmark::DoNotOptimize(p.b->GetUserData().pointer);
      events += 2;
    }
    ++frames;
  }
  state.counters["bodies"] = double(box.GetBodyCount());
  state.counters["events/frame"] = double(events) / double(frames);
}
BENCHMARK(BM_Box2DAlone)->RangeMultiplier(5)->Range(16, 10000)->Unit(benchmark::kMicrosecond);

}  // namespace
