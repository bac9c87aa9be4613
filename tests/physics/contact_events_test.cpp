// Trigger-enter and contact-begin: delivered to both objects, once per begin,
// in a fixed order, and never to objects that have left the scene.
#include "physics_fixture.h"

using namespace eng;
using physics_test::PhysicsWorld;
using Lines = std::vector<std::string>;

namespace {

class ContactEvents : public PhysicsWorld {};

TEST_F(ContactEvents, BallsMovedIntoEachOtherBeginOnceUntilTheySeparate) {
  GameObject* a = ball("a", {-3.f, 0.f});
  GameObject* b = ball("b", {3.f, 0.f});
  step();
  // Close in by position, 0.1 per frame each, as driving does.
  float x = 3.f;
  while (log.contacts.empty() && x > 0.f) {
    x -= 0.1f;
    moveTo(a, {-x, 0.f});
    moveTo(b, {x, 0.f});
    step();
  }
  EXPECT_EQ(log.contacts, (Lines{"a>b", "b>a"}));
  EXPECT_LT(2.f * x, 1.f);   // not before the circles overlap
  EXPECT_GT(2.f * x, 0.8f);  // but in the frame they first do
  EXPECT_TRUE(log.triggers.empty());

  // Pushing further in and holding still: still the same contact.
  moveTo(a, {-0.1f, 0.f});
  moveTo(b, {0.1f, 0.f});
  step(30);
  EXPECT_EQ(log.contacts.size(), 2u);

  moveTo(a, {-2.f, 0.f});
  step(3);
  EXPECT_EQ(log.contacts.size(), 2u);
  moveTo(a, {-0.5f, 0.2f});
  step();
  EXPECT_EQ(log.contacts, (Lines{"a>b", "b>a", "a>b", "b>a"}));
}

TEST_F(ContactEvents, BallEnteringSpotTriggersBothOnce) {
  GameObject* car = ball("car", {0.f, -4.f});
  sensor("spot", {0.f, 0.f});
  // Resting long enough that Box2D would have put the body to sleep.
  step(120);
  EXPECT_TRUE(log.triggers.empty());
  for (float y = -4.f; y <= 0.f; y += 0.1f) {
    moveTo(car, {0.f, y});
    step();
  }
  step(10);
  EXPECT_EQ(log.triggers, (Lines{"car>spot", "spot>car"}));
  EXPECT_TRUE(log.contacts.empty());
}

TEST_F(ContactEvents, OverlapAtCreationBeginsOnFirstStepAndTimeScaleZeroReportsNothing) {
  ball("car", {0.f, 0.f});
  sensor("coin", {0.2f, 0.f}, "coin");
  physics.step(0.f);
  EXPECT_TRUE(log.triggers.empty());
  step();
  EXPECT_EQ(log.triggers, (Lines{"car>coin", "coin>car"}));
}

TEST_F(ContactEvents, OrderIsOlderObjectFirstWhateverTheCreationOfBodies) {
  // Three balls in a row: b touches both neighbours in the same step.
  GameObject* c = ball("c", {10.f, 0.f});
  GameObject* a = ball("a", {10.f, 10.f});
  GameObject* b = ball("b", {-10.f, 0.f});
  step();
  moveTo(b, {0.8f, 0.f});
  moveTo(a, {0.f, 0.f});
  moveTo(c, {1.6f, 0.f});
  step();
  // Created c, a, b; touching pairs (a,b) and (b,c): the pair with c first.
  EXPECT_EQ(log.contacts, (Lines{"c>b", "b>c", "a>b", "b>a"}));
}

TEST_F(ContactEvents, HandlerThatDeactivatesTheOtherObjectStopsItsDelivery) {
  // The ball collects a coin by deactivating it, as the game does.
  GameObject* early = sensor("early", {5.f, 0.f}, "coin");
  GameObject* car = ball("car", {0.f, -3.f});
  GameObject* coin = sensor("coin", {0.f, 0.f}, "coin");
  car->getComponent<physics_test::Recorder>()->onTrigger = [](GameObject&, GameObject& other) {
    if (other.tag == "coin") other.setActive(false);
  };
  step();

  moveTo(car, {0.f, 0.f});
  step();
  // The coin is younger: the ball hears first and takes the coin away.
  EXPECT_EQ(log.triggers, (Lines{"car>coin"}));
  step();
  EXPECT_FALSE(physics.hasBody(*coin));
  EXPECT_TRUE(physics.hasBody(*early));

  // An older coin hears first, then the ball collects it.
  log.clear();
  moveTo(car, {5.f, 0.f});
  step();
  EXPECT_EQ(log.triggers, (Lines{"early>car", "car>early"}));
  EXPECT_FALSE(early->activeSelf());

  // Re-activated under the ball: a new overlap.
  log.clear();
  car->getComponent<physics_test::Recorder>()->onTrigger = nullptr;
  early->setActive(true);
  step();
  EXPECT_EQ(log.triggers, (Lines{"early>car", "car>early"}));
}

struct DestroyOnContact : Component {
  void onContactBegin(GameObject& other) override { gameObject()->world()->destroy(&other); }
};

TEST_F(ContactEvents, DestroyedObjectsLoseTheirBodyAndHearNothing) {
  GameObject* car = ball("car", {0.f, -3.f});
  GameObject* spot = sensor("spot", {0.f, 0.f});
  GameObject* other = ball("other", {0.f, 3.f});
  step();
  EXPECT_EQ(physics.bodyCount(), 3u);

  // Destroyed for good before the overlap.
  world.destroy(spot);
  world.flushDestroyed();
  moveTo(car, {0.f, 0.f});
  step();
  EXPECT_EQ(physics.bodyCount(), 2u);
  EXPECT_TRUE(log.triggers.empty());

  // Marked for destruction earlier in the frame (as an update would): out of
  // physics already, before the end of the frame frees it.
  world.destroy(other);
  moveTo(other, {0.f, 0.5f});
  frame();
  EXPECT_TRUE(log.contacts.empty());
  EXPECT_EQ(physics.bodyCount(), 1u);

  // Destroyed by the older object's handler in the middle of delivery: the
  // victim hears nothing, and freeing it at the end of the frame leaves
  // nothing behind for the next steps.
  car->addComponent<DestroyOnContact>();
  GameObject* victim = ball("victim", {0.f, 5.f});
  step();
  moveTo(victim, {0.f, 0.9f});
  frame();
  EXPECT_EQ(log.contacts, (Lines{"car>victim"}));
  step(3);
  EXPECT_EQ(physics.bodyCount(), 1u);
  EXPECT_TRUE(physics.hasBody(*car));
}

TEST_F(ContactEvents, InactiveOrDisabledCollidersTouchNothing) {
  GameObject* car = ball("car", {0.f, -3.f});
  GameObject* holder = world.createObject("holder");
  GameObject* spot = sensor("spot", {0.f, 0.f});
  spot->setParent(holder);
  GameObject* coin = sensor("coin", {0.f, 0.f}, "coin");
  holder->setActive(false);
  coin->getComponent<CircleCollider2D>()->setEnabled(false);
  moveTo(car, {0.f, 0.f});
  step(3);
  EXPECT_TRUE(log.triggers.empty());
  EXPECT_FALSE(physics.hasBody(*spot));
  EXPECT_FALSE(physics.hasBody(*coin));

  // The car itself switched off while the spot comes back: still nothing.
  car->setActive(false);
  holder->setActive(true);
  step(3);
  EXPECT_TRUE(log.triggers.empty());
  car->setActive(true);
  step();
  EXPECT_EQ(log.triggers, (Lines{"car>spot", "spot>car"}));
}

// Each collider keeps its body from one step to the next; the body must
// still follow what changes on the object between steps.
TEST_F(ContactEvents, BodiesFollowCollidersSwitchedAndRigidbodiesAddedLater) {
  GameObject* car = sensor("car", {0.f, 0.f}, "car");
  car->getComponent<CircleCollider2D>()->isTrigger = false;
  sensor("spot", {0.f, 0.f});
  step();
  EXPECT_TRUE(log.triggers.empty());  // two static bodies: Box2D reports nothing
  car->addComponent<Rigidbody2D>();
  step();
  EXPECT_EQ(log.triggers, (Lines{"car>spot", "spot>car"}));

  auto* collider = car->getComponent<CircleCollider2D>();
  collider->setEnabled(false);
  step();
  EXPECT_FALSE(physics.hasBody(*car));
  collider->setEnabled(true);
  step();
  EXPECT_EQ(log.triggers.size(), 4u);

  // A second collider while the first is off: the body stays, the overlap too.
  car->addComponent<CircleCollider2D>()->radius = 0.5f;
  step();
  collider->setEnabled(false);
  step();
  EXPECT_TRUE(physics.hasBody(*car));
  EXPECT_EQ(log.triggers.size(), 4u);
}

// A collider new to an object that already has a body, in the frame another
// object's only collider is switched off: that object's body must still go.
TEST_F(ContactEvents, ColliderAddedWhileAnotherGoesLeavesNoStaleBody) {
  GameObject* car = ball("car", {0.f, -5.f});
  GameObject* spot = sensor("spot", {0.f, 0.f});
  step();
  car->addComponent<CircleCollider2D>()->radius = 0.2f;
  spot->getComponent<CircleCollider2D>()->setEnabled(false);
  moveTo(car, {0.f, 0.f});
  step(2);
  EXPECT_FALSE(physics.hasBody(*spot));
  EXPECT_EQ(physics.bodyCount(), 1u);
  EXPECT_TRUE(log.triggers.empty());
}

TEST_F(ContactEvents, ResizingAColliderInPlaceKeepsTheOverlap) {
  // A spot whose scale pulses under a parked ball must not re-trigger.
  ball("car", {0.f, 0.f});
  GameObject* spot = sensor("spot", {0.f, 0.f});
  step();
  EXPECT_EQ(log.triggers.size(), 2u);
  for (int i = 0; i < 20; ++i) {
    spot->localScale = 1.f + 0.05f * static_cast<float>(i % 5);
    step();
  }
  EXPECT_EQ(log.triggers.size(), 2u);
  // Shrunk to nothing it touches nothing; grown back it begins again.
  spot->localScale = 0.f;
  step();
  spot->localScale = 1.f;
  step();
  EXPECT_EQ(log.triggers.size(), 4u);
}

}  // namespace

namespace {

TEST_F(ContactEvents, ObjectWithTwoCollidersBeginsOncePerObjectPair) {
  GameObject* car = ball("car", {0.f, -5.f});
  car->addComponent<BoxCollider2D>()->size = {3.f, 0.2f};  // a wide bar through the circle
  sensor("spot", {0.f, 0.f});
  moveTo(car, {0.f, 0.f});  // both shapes now overlap the spot
  step();
  EXPECT_EQ(log.triggers, (Lines{"car>spot", "spot>car"}));
  moveTo(car, {1.4f, 0.f});  // only the bar still overlaps
  step();
  moveTo(car, {0.f, 0.f});   // the circle is back while the bar never left
  step();
  EXPECT_EQ(log.triggers.size(), 2u);
}

}  // namespace
