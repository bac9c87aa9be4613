// The UI of an engine, as a module: touches go to the widgets after input
// (UiSystem), animators advance after tweens (in game or real time), and the
// canvases draw over the world as a layer of the render system, which must
// be added before it (without one the UI works but is not drawn).
//
//   engine.addModule(std::make_unique<eng::RenderSystem>(engine));
//   engine.addModule(std::make_unique<eng::UiModule>(engine));
#pragma once
#include "engine/loop/engine.h"
#include "engine/ui/ui_system.h"

namespace eng {

class UiModule : public EngineModule {
 public:
  explicit UiModule(Engine& engine);
  // The UI module of the current engine, if it has one.
  static UiModule* current();

  UiSystem& ui() { return ui_; }
  const UiSystem& ui() const { return ui_; }

  void afterInput() override { ui_.step(engine_.world, engine_.input); }
  void afterTweens(float gameDt, float realDt) override;
  // Every frame while an animator runs a clip.
  double dueIn() const override;

 private:
  Engine& engine_;
  UiSystem ui_;
};

}  // namespace eng
