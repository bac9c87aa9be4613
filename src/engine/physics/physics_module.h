// The physics world as an engine module: owns one Physics2D for the
// engine's world, adds it to the engine's context, and steps it in frame step 7
// with the scaled frame time.
//
//   engine.addModule(std::make_unique<eng::PhysicsModule>(engine));
#pragma once
#include "engine/loop/engine.h"
#include "engine/physics/physics2d.h"

namespace eng {

class PhysicsModule : public EngineModule {
 public:
  explicit PhysicsModule(Engine& engine);
  ~PhysicsModule() override = default;

  void physics(float gameDt) override { physics_.step(gameDt); }
  void attach(Context& context) override { context.physics = &physics_; }
  Physics2D& physics2d() { return physics_; }

 private:
  Physics2D physics_;
};

}  // namespace eng
