// The frame runs its steps in one fixed order; these tests pin it.
#include <functional>
#include <gtest/gtest.h>

#include "harness.h"
#include "probes.h"

using namespace eng;
using probes::journal;
using probes::note;

namespace {

class Recorder : public EngineModule {
 public:
  void afterInput() override { note("input"); }
  void afterTweens(float, float) override { note("after-tweens"); }
  void physics(float) override { note("physics"); }
};

class Timed : public Component {
 public:
  void start() override {
    startSequence(seq());
    TweenDesc d;
    d.duration = 0.f;  // completes on its first tick
    d.apply = [](float) {};
    d.onComplete = [] { note("tween-complete"); };
    TweenManager::current()->start(this, d);
  }
  void update() override {
    note("update");
    if (!posted_) {
      posted_ = true;
      MainThreadExecutor::current()->post([] { note("executor"); });
    }
  }
  Sequence seq() {
    co_await NextFrame{};
    note("sequence");
  }
  bool posted_ = false;
};

TEST(FrameOrder, StepsRunInTheDocumentedOrder) {
  testing_support::Harness h;
  Registry::global().add<Timed>("Timed");
  h.engine->addModule(std::make_unique<Recorder>());
  GameObject* o = h.engine->world.createObject("timed");
  o->addComponent<Timed>();
  journal().clear();
  h.step(2);
  // Frame 1: start queues a sequence and a tween (both count from frame 2),
  // update posts to the executor. Frame 2: the executor runs before updates,
  // the sequence after them, the tween completion after the sequence.
  std::vector<std::string> expected = {"input",    "update",         "after-tweens", "physics",
                                       "input",    "executor",       "update",       "sequence",
                                       "tween-complete", "after-tweens", "physics"};
  EXPECT_EQ(journal(), expected);
}

TEST(FrameOrder, CreationRunsAtOnceInHierarchyOrderAndStartsWaitForTheFrame) {
  testing_support::Harness h;
  probes::registerProbes();
  journal().clear();
  h.build(R"({"name":"t","objects":[
      {"name":"A","components":[{"type":"Probe","label":"a"}],
       "children":[{"name":"A1","components":[{"type":"Probe","label":"a1"}]}]},
      {"name":"B","components":[{"type":"Probe","label":"b"}]}]})");
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.awake", "a1.awake", "b.awake"}));
  journal().clear();
  h.step();
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.start", "a1.start", "b.start", "a.update", "a1.update",
                                                 "b.update"}));
}

TEST(FrameOrder, InactiveObjectsNeitherStartNorUpdateUntilActivated) {
  testing_support::Harness h;
  probes::registerProbes();
  h.build(R"({"name":"t","objects":[
      {"name":"Off","active":false,"components":[{"type":"Probe","label":"off"}]}]})");
  journal().clear();
  h.step(2);
  EXPECT_TRUE(journal().empty());
  h.at("/Off")->setActive(true);
  h.step();
  EXPECT_EQ(journal(), (std::vector<std::string>{"off.start", "off.update"}));
}

// Whether an object counts as active is kept up to date as flags and parents
// change; every step below is checked against a walk up the parents.
TEST(FrameOrder, ActiveInHierarchyFollowsFlagsAndParentsAsTheyChange) {
  testing_support::Harness h;
  World& w = h.engine->world;
  GameObject* a = w.createObject("A");
  GameObject* b = w.createObject("B", a);
  GameObject* c = w.createObject("C", b);
  GameObject* other = w.createObject("Other");
  auto walk = [](const GameObject* o) {
    for (; o; o = o->parent())
      if (!o->activeSelf()) return false;
    return true;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"root off", [&] { a->setActive(false); }},
      {"child created under an inactive parent", [&] { w.createObject("D", c); }},
      {"middle off too", [&] { b->setActive(false); }},
      {"root on, middle still off", [&] { a->setActive(true); }},
      {"middle on", [&] { b->setActive(true); }},
      {"other off", [&] { other->setActive(false); }},
      {"moved under an inactive parent", [&] { b->setParent(other); }},
      {"moved to the root", [&] { b->setParent(nullptr); }},
      {"leaf off, moved under an inactive parent, parent on", [&] {
         c->setActive(false);
         c->setParent(other);
         other->setActive(true);
       }},
      {"leaf on", [&] { c->setActive(true); }},
  };
  for (const auto& [what, step] : steps) {
    step();
    w.forEachObject([&](GameObject& o) { EXPECT_EQ(o.activeInHierarchy(), walk(&o)) << what << ": " << o.path(); });
  }
}

}  // namespace
