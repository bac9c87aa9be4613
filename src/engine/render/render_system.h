// Turns the current world into a render list each frame, and runs the
// per-frame part of drawing: particles (after tweens). One per engine: add
// it as a module, before the UI's (engine/ui/ui_module.h).
//
//   engine.addModule(std::make_unique<eng::RenderSystem>(engine));
//   engine.addModule(std::make_unique<eng::UiModule>(engine));
//   ... engine.frame(dt); RenderSystem::current()->build(list); renderer.draw(list);
//
// Order of the list: the main camera's background as the clear colour;
// world sprites, lines and particles by sorting order, then creation order;
// then the layers in the order they were added (the UI's canvases with
// their images and texts); last, the overlays (services outside the world,
// such as an ads SDK's views, that draw their own quads on top of
// everything). Inactive objects and disabled components are skipped.
#pragma once
#include <functional>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/render/render_list.h"
#include "engine/render/to_window.h"

namespace eng {

class RenderSystem : public EngineModule {
 public:
  explicit RenderSystem(Engine& engine) : engine_(engine) { hookPhysics(); }
  // The render system of the current engine, if it has one.
  static RenderSystem* current();

  // Fills `list` for a window of list.width x list.height pixels.
  void build(RenderList& list) const;
  // Frame step 6 (after tweens): particles in game time.
  void tick(float gameDt);
  // Draws over the world and under the overlays, each frame, in the order
  // added (the UI module adds its canvases).
  using Layer = std::function<void(const ToWindow&, RenderList&)>;
  void addLayer(Layer layer) { layers_.push_back(std::move(layer)); }
  // What a layer would draw if all it holds were shown (a panel not open
  // yet): built by buildAhead, for a backend to make its pictures and texts
  // ahead, while it has nothing else to do, instead of on the frame that
  // first shows them.
  void addLayerAhead(Layer layer) { ahead_.push_back(std::move(layer)); }
  // Fills `list` (sized as for build) with the commands of the layers'
  // hidden parts, shown parts too; never drawn, only made ahead.
  void buildAhead(RenderList& list) const;
  // Adds commands to the end of each list built (window pixels; the list's
  // letterbox viewport is already set).
  using Overlay = std::function<void(RenderList&)>;
  void addOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }

  void afterInput() override {
    if (!hooked_) hookPhysics();
  }
  void afterTweens(float gameDt, float /*realDt*/) override { tick(gameDt); }
  // Every frame while a particle system plays or has particles out.
  double dueIn() const override;

 private:
  // Ray casts pick the object drawn on top: hands the physics module the
  // sprite sorting order (whichever of the two modules was added first).
  void hookPhysics();
  // The list's letterbox set from its size; how screen points map to it.
  static ToWindow toWindow(RenderList& list);
  Engine& engine_;
  bool hooked_ = false;
  std::vector<Layer> layers_;
  std::vector<Layer> ahead_;
  std::vector<Overlay> overlays_;
};

}  // namespace eng
