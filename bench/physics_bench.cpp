// Physics cost of a busy level frame: 16 balls driving over a ground with
// 16 spots and 20 coins, every frame a transform sync, a world step and the
// delivery of what began.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/context.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace {

using namespace eng;

struct Counter : Component {
  long long* events = nullptr;
  void onTriggerEnter(GameObject&) override { ++*events; }
  void onContactBegin(GameObject&) override { ++*events; }
};

struct Level {
  World world;
  Physics2D physics{world};
  Context services{.world = &world, .physics = &physics};
  Context::Scope useServices{services};
  std::vector<GameObject*> balls;
  long long events = 0;

  GameObject* add(const char* name, const char* tag, Vec2 at) {
    GameObject* o = world.createObject(name);
    o->tag = tag;
    o->localPosition = Vec3(at.x, at.y, 0.f);
    o->addComponent<Counter>()->events = &events;
    return o;
  }
  void sensor(const char* tag, Vec2 at, float radius) {
    auto* c = add(tag, tag, at)->addComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = true;
  }

  Level() {
    add("ground", "ground", {0.f, 0.f})->addComponent<BoxCollider2D>()->size = {9.f, 16.f};
    for (int i = 0; i < 16; ++i) sensor("park", {-3.f + 2.f * float(i % 4), -6.f + 4.f * float(i / 4)}, 0.5f);
    for (int i = 0; i < 20; ++i) sensor("coin", {-3.5f + 1.75f * float(i % 5), -5.f + 2.5f * float(i / 5)}, 0.3f);
    for (int i = 0; i < 16; ++i) {
      GameObject* b = add("ball", "car", {});
      b->addComponent<Rigidbody2D>();
      b->addComponent<CircleCollider2D>()->radius = 0.45f;
      balls.push_back(b);
    }
    drive(0.f);
  }

  // Each ball on its own circle, so they cross spots, coins and each other.
  void drive(float t) {
    for (size_t i = 0; i < balls.size(); ++i) {
      float phase = float(i) * 0.39f;
      float r = 1.f + 0.2f * float(i % 5);
      Vec2 centre{-2.f + float(i % 4) * 1.3f, -5.f + float(i / 4) * 3.f};
      balls[i]->localPosition = Vec3(centre.x + r * std::cos(t * 2.f + phase), centre.y + r * std::sin(t * 2.f + phase), 0.f);
    }
  }
};

void BM_PhysicsStepLevel(benchmark::State& state) {
  Level level;
  const float dt = 1.f / 60.f;
  float t = 0.f;
  long long frames = 0;
  for (auto _ : state) {
    t += dt;
    level.drive(t);
    level.physics.step(dt);
    ++frames;
  }
  state.counters["bodies"] = double(level.physics.bodyCount());
  state.counters["events/frame"] = double(level.events) / double(frames);
  state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhysicsStepLevel)->Unit(benchmark::kMicrosecond);

// One touch query on the same level (a stroke makes one per enabled drawer).
void BM_PhysicsRayCastLevel(benchmark::State& state) {
  Level level;
  level.physics.step(1.f / 60.f);
  int i = 0;
  for (auto _ : state) {
    Vec2 p{-4.f + 0.37f * float(i % 23), -7.f + 0.61f * float(i % 29)};
    benchmark::DoNotOptimize(level.physics.rayCastAtPoint(p));
    ++i;
  }
}
BENCHMARK(BM_PhysicsRayCastLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
