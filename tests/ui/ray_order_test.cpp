// Ray casts pick the object drawn on top once drawing is installed next to
// physics, in either order of the two modules.
#include "engine/physics/physics_module.h"
#include "engine/physics/register_physics.h"
#include "ui_harness.h"

namespace uitest {
namespace {

class RayOrderTest : public UiTest {};

TEST_F(RayOrderTest, SpriteOrderDecidesBetweenOverlappingColliders) {
  eng::registerPhysicsComponents();
  for (bool physicsFirst : {false, true}) {
    SCOPED_TRACE(physicsFirst ? "physics first" : "render first");
    engine_.reset();
    engine_ = std::make_unique<eng::Engine>(root_.string());
    if (physicsFirst) engine_->addModule(std::make_unique<eng::PhysicsModule>(*engine_));
    engine_->addModule(std::make_unique<eng::RenderSystem>(*engine_));
    engine_->addModule(std::make_unique<eng::UiModule>(*engine_));
    if (!physicsFirst) engine_->addModule(std::make_unique<eng::PhysicsModule>(*engine_));
    // "Top" is created first but drawn above "Under".
    load(R"([
      {"name": "Top", "components": [{"type": "SpriteRenderer", "sprite": "builtin:circle", "sortingOrder": 3},
                                     {"type": "CircleCollider2D", "radius": 1, "isTrigger": true}]},
      {"name": "Under", "components": [{"type": "SpriteRenderer", "sprite": "builtin:circle"},
                                       {"type": "CircleCollider2D", "radius": 1, "isTrigger": true}]}])");
    frames(1);
    auto hit = eng::Physics2D::rayCast({0.2f, 0.1f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name, "Top");
  }
}

}  // namespace
}  // namespace uitest
