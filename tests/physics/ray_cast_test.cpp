// Point queries: which collider lies under a world point, and the order that
// decides between overlapping ones.
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/content/blueprint.h"
#include "engine/content/errors.h"
#include "engine/core/context.h"
#include "engine/core/registry.h"
#include "engine/physics/register_physics.h"
#include "physics_fixture.h"

using namespace eng;
using physics_test::PhysicsWorld;

namespace {

class RayCast : public PhysicsWorld {
 protected:
  std::string nameAt(Vec2 p) {
    std::optional<RayHit> hit = physics.rayCastAtPoint(p);
    return hit ? hit->object->name : "(none)";
  }
};

TEST_F(RayCast, TopmostThenLastCreatedWins) {
  // Created before the ground on purpose: draw order, not creation, must
  // put the ball and the spot above it.
  ball("ball", {-2.f, 0.f});
  sensor("spot", {2.f, 0.f});
  GameObject* lowFirst = sensor("low", {0.f, 3.f}, "x");
  (void)lowFirst;
  sensor("high", {0.f, 3.3f}, "x");
  sensor("highLater", {0.f, 3.6f}, "x");
  ground("ground", {0.f, 0.f}, {10.f, 10.f});
  sensor("equalA", {-3.f, -3.f}, "x");
  sensor("equalB", {-3.f, -3.2f}, "x");
  std::map<std::string, int> order{{"ball", 2}, {"spot", 1}, {"high", 5}, {"highLater", 3},
                                   {"low", 1}, {"equalA", 4}, {"equalB", 4}};
  physics.setDrawOrder([&](const GameObject& o) {
    auto it = order.find(o.name);
    return it == order.end() ? 0 : it->second;
  });

  struct Case {
    Vec2 point;
    const char* expect;
  } cases[] = {
      {{-2.f, 0.1f}, "ball"},        // ball over ground
      {{2.f, -0.1f}, "spot"},        // spot (a trigger) over ground
      {{0.f, 3.15f}, "high"},        // low and high overlap: high drawn on top
      {{0.f, 3.45f}, "high"},        // high (5) over highLater (3), though older
      {{0.f, 3.95f}, "highLater"},   // highLater alone over ground
      {{-3.f, -3.1f}, "equalB"},     // same order: the last created
      {{4.f, -4.f}, "ground"},       // ground alone
      {{20.f, 0.f}, "(none)"},       // nothing there
  };
  for (const Case& c : cases) EXPECT_EQ(nameAt(c.point), c.expect) << c.point.x << "," << c.point.y;

  std::optional<RayHit> hit = physics.rayCastAtPoint({2.f, -0.1f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->tag, "park");
  EXPECT_EQ(hit->collider, hit->object->getComponent<CircleCollider2D>());
  EXPECT_EQ(hit->point, Vec2(2.f, -0.1f));

  // Without a draw order every object counts as 0: creation order decides.
  physics.setDrawOrder(nullptr);
  EXPECT_EQ(nameAt({-2.f, 0.1f}), "ground");
  EXPECT_EQ(nameAt({-3.f, -3.1f}), "equalB");
}

TEST_F(RayCast, QueryOnlyCollidersAnswerQueriesAndTouchNothing) {
  ground("ground", {0.f, 0.f}, {10.f, 10.f});
  GameObject* spot = sensor("spot", {0.f, 0.f}, "park", 0.25f);
  auto* area = spot->addComponent<CircleCollider2D>();
  area->radius = 0.8f;
  area->isTrigger = true;
  area->queryOnly = true;
  GameObject* car = ball("car", {0.f, -5.f}, 0.1f);
  physics.setDrawOrder([](const GameObject& o) { return o.name == "spot" ? 1 : 0; });

  EXPECT_EQ(nameAt({0.7f, 0.f}), "spot");
  auto without = physics.rayCastAtPoint({0.7f, 0.f}, false);
  ASSERT_TRUE(without);
  EXPECT_EQ(without->object->name, "ground");
  EXPECT_EQ(physics.rayCastAtPoint({0.1f, 0.f}, false)->object->name, "spot");  // its own collider

  moveTo(car, {0.6f, 0.f});  // inside the query-only circle only
  step();
  EXPECT_TRUE(log.triggers.empty());
  moveTo(car, {0.3f, 0.f});  // reaches the trigger
  step();
  EXPECT_EQ(log.triggers, (std::vector<std::string>{"spot>car", "car>spot"}));
}

TEST_F(RayCast, CollidersFollowTheObjectsWorldTransform) {
  // Parent scaled 2 and rotated 90 degrees; the child's box (2 x 0.5 at
  // offset (1, 0)) therefore covers x in [-0.5, 0.5], y in [0, 4].
  GameObject* parent = world.createObject("parent");
  parent->localScale = 2.f;
  parent->localRotation = 90.f;
  GameObject* box = ground("box", {0.f, 0.f}, {2.f, 0.5f});
  box->setParent(parent, false);
  box->getComponent<BoxCollider2D>()->offset = {1.f, 0.f};
  EXPECT_EQ(nameAt({0.f, 3.9f}), "box");
  EXPECT_EQ(nameAt({0.4f, 0.1f}), "box");
  EXPECT_EQ(nameAt({0.f, -0.1f}), "(none)");
  EXPECT_EQ(nameAt({1.9f, 0.f}), "(none)");  // where it would be unrotated

  // Moved and created this frame: found at once, without a step.
  GameObject* b = ball("ball", {10.f, 10.f}, 0.5f);
  b->localScale = 3.f;  // radius 1.5
  EXPECT_EQ(nameAt({11.4f, 10.f}), "ball");
  moveTo(b, {-10.f, 0.f});
  EXPECT_EQ(nameAt({11.4f, 10.f}), "(none)");
  EXPECT_EQ(nameAt({-8.6f, 0.f}), "ball");
  b->setActive(false);
  EXPECT_EQ(nameAt({-8.6f, 0.f}), "(none)");
}

TEST_F(RayCast, StaticHelperUsesTheCurrentPhysicsWorld) {
  ball("ball", {0.f, 0.f});
  std::optional<RayHit> hit = Physics2D::rayCast({0.f, 0.f});
  EXPECT_TRUE(hit && hit->object->name == "ball");
  Context none;
  Context::Scope noPhysics(none);
  EXPECT_FALSE(Physics2D::rayCast({0.f, 0.f}));
}

// Content builds the same objects through the registry.
TEST(PhysicsContent, BallAndSpotFromContentTrigger) {
  registerPhysicsComponents();
  World world;
  Physics2D physics(world);
  Context services{.world = &world, .physics = &physics};
  Context::Scope useServices(services);
  auto parse = [](const char* text) {
    return parseObject(nlohmann::json::parse(text), ParseCtx(nullptr, "level.json", "", nullptr));
  };
  Template level = parse(R"({"name": "level", "children": [
      {"name": "ball", "tag": "car", "position": [0, -1], "components": [
        {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0},
        {"type": "CircleCollider2D", "radius": 0.4}]},
      {"name": "spot", "tag": "park", "position": [0, 1], "scale": 0.5, "components": [
        {"type": "BoxCollider2D", "size": [2, 2], "offset": [0, -1], "isTrigger": true}]}]})");
  GameObject* root = instantiate(world, level, nullptr);
  GameObject* ball = root->findChild("ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->getComponent<Rigidbody2D>()->bodyType, BodyType::Dynamic);

  physics_test::EventLog log;
  ball->addComponent<physics_test::Recorder>()->log = &log;
  // Spot box: half size 0.5 at (0, 1 - 0.5): its bottom edge is at y = 0.
  physics.step(1.f / 60.f);
  EXPECT_TRUE(log.triggers.empty());
  ball->localPosition = {0.f, -0.3f, 0.f};
  physics.step(1.f / 60.f);
  EXPECT_EQ(log.triggers, (std::vector<std::string>{"ball>spot"}));

  EXPECT_THROW(parse(R"({"components": [{"type": "Rigidbody2D", "bodyType": "Floating"}]})"), ContentError);
  const ComponentType* t = Registry::global().find("Rigidbody2D");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->field("bodyType")->read(*ball->getComponent<Rigidbody2D>()), "Dynamic");
}

}  // namespace
