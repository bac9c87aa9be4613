// Engine overhead: a frame step over many objects against the same work
// done as a plain loop of virtual calls; and the demo scene's load time.
#include "build_info.h"
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/register.h"
#include "engine/core/engine.h"
#include "engine/time/time.h"

namespace {

constexpr int kObjects = 2000;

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

void BM_EngineFrame2000(benchmark::State& state) {
  eng::Engine engine(TINTRAIL_SOURCE_CONTENT);
  for (int i = 0; i < kObjects; ++i) engine.world.createObject("m")->addComponent<Mover>();
  engine.frame(1.f / 60.f);
  for (auto _ : state) {
    engine.frame(1.f / 60.f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_EngineFrame2000);

void BM_PlainLoop2000(benchmark::State& state) {
  std::vector<std::unique_ptr<Body>> bodies;
  std::vector<std::unique_ptr<PlainBase>> v;
  for (int i = 0; i < kObjects; ++i) {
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
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainLoop2000);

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
