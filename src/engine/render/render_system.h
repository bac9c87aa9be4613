// Turns the current world into a render list each frame, and runs the
// per-frame parts of drawing: UI touches (after input), particles and
// animators (after tweens). One per engine: add it as a module.
//
//   engine.addModule(std::make_unique<eng::RenderSystem>(engine));
//   ... engine.frame(dt); RenderSystem::current()->build(list); renderer.draw(list);
//
// Order of the list: the main camera's background as the clear colour;
// world sprites, lines and particles by sorting order, then creation order;
// then each canvas (by sorting order, then hierarchy order) with its images
// and texts; last, the overlays (services outside the world, such as an ads
// SDK's views, that draw their own quads on top of everything).
// Inactive objects and disabled components are skipped. An image covering
// the whole game area is a backdrop and reaches the window's edges
// (engine/render/backdrop.h).
#pragma once
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_list.h"
#include "engine/ui/ui_system.h"

namespace eng {

class RenderSystem : public EngineModule {
 public:
  explicit RenderSystem(Engine& engine) : engine_(engine) { hookPhysics(); }
  // The render system of the current engine, if it has one.
  static RenderSystem* current();

  // Fills `list` for a window of list.width x list.height pixels.
  void build(RenderList& list) const;
  // Frame step 6 (after tweens): particles in game time, animators in game
  // or real time.
  void tick(float gameDt, float realDt);
  UiSystem& ui() { return ui_; }
  // Adds commands to the end of each list built (window pixels; the list's
  // letterbox viewport is already set).
  using Overlay = std::function<void(RenderList&)>;
  void addOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }

  void afterInput() override {
    if (!hooked_) hookPhysics();
    ui_.step(engine_.world, engine_.input);
  }
  void afterTweens(float gameDt, float realDt) override { tick(gameDt, realDt); }
  // Every frame while a particle system plays or has particles out, or an
  // animator runs a clip.
  double dueIn() const override;

 private:
  // Ray casts pick the object drawn on top: hands the physics module the
  // sprite sorting order (whichever of the two modules was added first).
  void hookPhysics();
  Engine& engine_;
  UiSystem ui_;
  bool hooked_ = false;
  std::vector<Overlay> overlays_;
};

}  // namespace eng
