// Cost of turning a busy frame into a render list (the engine's half of a
// frame's drawing): 400 world sprites, 50 UI elements in two canvases, two
// particle emitters mid-burst. Also the UI hit test a touch costs.
#include "build_info.h"
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/loop/engine.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace eng;

struct BusyFrame {
  Engine engine{"."};
  RenderSystem* rs = nullptr;

  BusyFrame() {
    Screen::setSize(540, 960);
    auto m = std::make_unique<RenderSystem>(engine);
    rs = m.get();
    engine.addModule(std::move(m));
    engine.addModule(std::make_unique<UiModule>(engine));
    World& w = engine.world;
    GameObject* cam = w.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>();
    SpriteRef square = builtinSprite("builtin:square");
    for (int i = 0; i < 400; ++i) {
      std::string name = "s";
      name += std::to_string(i);
      GameObject* o = w.createObject(name);
      o->localPosition = Vec3(float(i % 20) * 0.4f - 4.f, float(i / 20) * 0.5f - 5.f, 0.f);
      auto* r = o->addComponent<SpriteRenderer>();
      r->sprite = square;
      r->sortingOrder = i % 3;
    }
    for (int k = 0; k < 2; ++k) {
      GameObject* fx = w.createObject("fx");
      auto* p = fx->addComponent<ParticleSystem>();
      p->burstCount = 40;
      p->play();
    }
    for (int c = 0; c < 2; ++c) {
      GameObject* canvas = w.createObject("Canvas");
      canvas->addComponent<Canvas>()->sortingOrder = c;
      GameObject* panel = w.createObject("Panel", canvas);
      panel->addComponent<CanvasGroup>()->alpha = 0.9f;
      for (int i = 0; i < 24; ++i) {
        GameObject* o = w.createObject("e", panel);
        auto* rt = o->addComponent<RectTransform>();
        rt->sizeDelta = {200, 80};
        rt->anchoredPosition = {float(i % 4) * 220.f - 330.f, float(i / 4) * 100.f - 300.f};
        o->addComponent<Image>();
        if (i % 2) o->addComponent<Button>();
        if (i % 3 == 0) o->addComponent<Text>()->text = "Level " + std::to_string(i);
      }
    }
    rs->tick(0.1f);
  }
};

// The whole of a frame's drawing: the list built and drawn offscreen by the
// SDL software renderer at 540 x 960, as headless screenshots do.
void BM_OffscreenFrame(benchmark::State& state) {
  BusyFrame f;
  SdlRenderer r(TINTRAIL_SOURCE_CONTENT);
  RenderList list;
  list.width = 540;
  list.height = 960;
  for (auto _ : state) {
    f.rs->build(list);
    r.draw(list);
  }
  state.counters["cmds"] = static_cast<double>(list.cmds.size());
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

void BM_BuildRenderList(benchmark::State& state) {
  BusyFrame f;
  RenderList list;
  for (auto _ : state) {
    f.rs->build(list);
    benchmark::DoNotOptimize(list.cmds.data());
  }
  state.counters["cmds"] = static_cast<double>(list.cmds.size());
}
BENCHMARK(BM_BuildRenderList)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest(benchmark::State& state) {
  BusyFrame f;
  for (auto _ : state) benchmark::DoNotOptimize(uiHitTest(f.engine.world, {270.f, 480.f}).button);
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
