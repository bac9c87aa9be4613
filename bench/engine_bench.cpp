// Engine overhead: a frame step over many objects against the same work
// done as a plain loop of virtual calls, from 100 to 100,000 objects; and
// the demo scene's load time.
#include "build_info.h"
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/register.h"
#include "engine/loop/engine.h"
#include "engine/time/time.h"

namespace {

class Mover : public eng::Component {
 public:
  void update() override { gameObject()->localPosition.x += speed * eng::Time::deltaTime(); }
  float speed = 1.f;
};

// The floor: the same per-object work as a plain loop of virtual calls:
// each behaviour is its own allocation, moves a separately allocated body
// and reads the frame time from the clock, as a Mover does.
struct Body {
  float x = 0, y = 0, z = 0;
};
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void update() = 0;
};
struct PlainMover : PlainBase {
  explicit PlainMover(Body* b) : body(b) {}
  void update() override { body->x += speed * eng::Time::deltaTime(); }
  Body* body;
  float speed = 1.f;
};
struct PlainStill : PlainBase {  // a second type keeps the call truly virtual
  void update() override {}
};

// The objects sit three deep (scene root, a group of 100, the object), as a
// level's do, so that asking whether one is active has parents to consider.
void BM_EngineFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  eng::Engine engine(TINTRAIL_SOURCE_CONTENT);
  eng::GameObject* root = engine.world.createObject("scene");
  eng::GameObject* group = nullptr;
  for (int i = 0; i < objects; ++i) {
    if (i % 100 == 0) group = engine.world.createObject("group", root);
    engine.world.createObject("m", group)->addComponent<Mover>();
  }
  engine.frame(1.f / 60.f);
  for (auto _ : state) {
    engine.frame(1.f / 60.f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_EngineFrame)->RangeMultiplier(10)->Range(100, 100000);

void BM_PlainLoop(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<Body>> bodies;
  std::vector<std::unique_ptr<PlainBase>> v;
  for (int i = 0; i < objects; ++i) {
    bodies.push_back(std::make_unique<Body>());
    v.push_back(std::make_unique<PlainMover>(bodies.back().get()));
  }
  v.push_back(std::make_unique<PlainStill>());
  eng::Time clock;
  eng::Context services{.time = &clock};
  eng::Context::Scope useServices(services);
  clock.beginFrame(1.f / 60.f);
  for (auto _ : state) {
    for (auto& p : v) p->update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_PlainLoop)->RangeMultiplier(10)->Range(100, 100000);

void BM_DemoSceneLoad(benchmark::State& state) {
  tintrail::registerAllComponents();
  eng::Engine engine(TINTRAIL_SOURCE_CONTENT);
  engine.content.loadSceneList();
  engine.scenes.loadNow("demo");  // parse once; later loads reuse the blueprint
  for (auto _ : state) {
    engine.scenes.loadNow("demo");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DemoSceneLoad);

}  // namespace

BENCHMARK_MAIN();
