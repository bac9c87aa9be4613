// Physics inside the engine's frame: after the behaviours' updates, with the
// scaled frame time, before the end-of-frame destruction.
#include "build_info.h"
#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/physics/physics_module.h"
#include "physics_fixture.h"

using namespace eng;

namespace {

// Drives its object to the right by one unit per second of game time.
struct Drive : Component {
  void update() override { gameObject()->localPosition.x += Time::deltaTime(); }
};

// Destroys the coin it runs over, and remembers the frame it heard of it.
struct Collect : Component {
  long long heardAt = -1;
  void onTriggerEnter(GameObject& other) override {
    if (other.tag != "coin") return;
    heardAt = Time::frameCount();
    gameObject()->world()->destroy(&other);
  }
};

TEST(PhysicsFrame, StepsAfterUpdatesWithGameTimeAndDestroysAtFrameEnd) {
  Engine engine(TINTRAIL_SOURCE_CONTENT);
  engine.addModule(std::make_unique<PhysicsModule>(engine));
  ASSERT_EQ(Physics2D::current(), &engine.module<PhysicsModule>()->physics2d());

  GameObject* car = engine.world.createObject("car");
  car->addComponent<Rigidbody2D>();
  car->addComponent<CircleCollider2D>()->radius = 0.5f;
  car->addComponent<Drive>();
  auto* collect = car->addComponent<Collect>();
  GameObject* coin = engine.world.createObject("coin");
  coin->tag = "coin";
  coin->localPosition = {1.2f, 0.f, 0.f};
  auto* c = coin->addComponent<CircleCollider2D>();
  c->radius = 0.2f;
  c->isTrigger = true;
  Ref<GameObject> coinRef(coin);

  // Game time stopped: the car does not move and nothing is reported, even
  // with the coin pushed under it.
  engine.time.setScale(0.f);
  coin->localPosition = {0.5f, 0.f, 0.f};
  for (int i = 0; i < 10; ++i) engine.frame(1.f / 60.f);
  EXPECT_EQ(collect->heardAt, -1);
  EXPECT_TRUE(coinRef);

  // Running again: the overlap is heard on the first frame, and the coin is
  // gone by that frame's end.
  engine.time.setScale(1.f);
  engine.frame(1.f / 60.f);
  EXPECT_EQ(collect->heardAt, engine.time.frames());
  EXPECT_FALSE(coinRef);
  for (int i = 0; i < 5; ++i) engine.frame(1.f / 60.f);
  EXPECT_EQ(engine.module<PhysicsModule>()->physics2d().bodyCount(), 1u);
}

}  // namespace
