// Destroy at the end of the frame, weak handles, surviving objects, clones
// and scene loads.
#include <functional>
#include <gtest/gtest.h>

#include "harness.h"
#include "probes.h"

using namespace eng;
using probes::journal;

namespace {

struct Lifetime : ::testing::Test {
  Lifetime() { probes::registerProbes(); journal().clear(); }
  testing_support::Harness h;
};

TEST_F(Lifetime, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesThenReadAbsent) {
  h.build(R"({"name":"t","objects":[
      {"name":"Killer","components":[{"type":"Probe","label":"k","other":"/Victim","destroyOtherOnUpdate":true}]},
      {"name":"Victim","components":[{"type":"Probe","label":"v"}],
       "children":[{"name":"Kid","components":[{"type":"Probe","label":"kid"}]}]}]})");
  Ref<GameObject> victim(h.at("/Victim"));
  Ref<Component> kidProbe(h.comp<probes::Probe>("/Victim/Kid"));
  h.step();
  // Marked during the killer's update, the victim still ran its own update
  // in the same frame; then it went at the end of the frame with its child.
  auto& j = journal();
  auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
  EXPECT_LT(pos("v.update"), pos("v.destroy"));
  EXPECT_LT(pos("kid.update"), pos("kid.destroy"));
  EXPECT_FALSE(victim);
  EXPECT_FALSE(kidProbe);
  EXPECT_EQ(h.at("/Victim"), nullptr);
}

TEST_F(Lifetime, DestroyingTwiceOrDestroyingAChildOfADestroyedParentIsHarmless) {
  h.build(R"({"name":"t","objects":[{"name":"P","components":[{"type":"Probe","label":"p"}],
      "children":[{"name":"C","components":[{"type":"Probe","label":"c"}]}]}]})");
  GameObject* p = h.at("/P");
  GameObject* c = h.at("/P/C");
  Objects::destroy(p);
  Objects::destroy(p);
  Objects::destroy(c);
  h.step();
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "p.destroy"), 1);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "c.destroy"), 1);
  EXPECT_EQ(h.engine->world.objectCount(), 0u);
}

TEST_F(Lifetime, SurvivingObjectsOutliveSceneLoads) {
  h.engine->content.loadSceneList();
  h.engine->scenes.loadNow("demo");
  GameObject* keeper = h.engine->world.createObject("Keeper");
  keeper->addComponent<probes::Probe>()->label = "keeper";
  Objects::keepAcrossLoads(keeper);
  Ref<GameObject> keep(keeper), pinwheel(h.at("/Pinwheel"));
  Scenes::load("demo2");
  EXPECT_EQ(Scenes::activeName(), "demo");  // not before the end of the frame
  h.step();
  EXPECT_EQ(Scenes::activeName(), "demo2");
  EXPECT_TRUE(keep);
  EXPECT_FALSE(pinwheel);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "keeper.destroy"), 0);
}

TEST_F(Lifetime, SeveralLoadRequestsInOneFrameTheLastWins) {
  h.engine->content.loadSceneList();
  h.engine->scenes.loadNow("demo");
  Scenes::load("demo2");
  Scenes::load(h.engine->content.sceneIndex("demo"));  // by build index
  Scenes::load("no such scene");  // ignored, logged
  h.step();
  EXPECT_EQ(Scenes::activeName(), "demo");
  EXPECT_NE(h.at("/Pinwheel"), nullptr);
  bool logged = false;
  for (auto& l : Log::since(0)) logged |= l.find("no such scene") != std::string::npos;
  EXPECT_TRUE(logged);
}

// The last request wins whichever way each was asked, and the test ends in
// a scene other than the one it began in, so a first-wins rule cannot pass.
TEST_F(Lifetime, TheLastLoadRequestWinsByNameAndByIndex) {
  h.engine->content.loadSceneList();
  int demo = h.engine->content.sceneIndex("demo"), demo2 = h.engine->content.sceneIndex("demo2");
  struct Case {
    const char* how;
    std::function<void()> first, last;
  };
  for (const Case& c : {Case{"name after name", [] { Scenes::load("demo"); }, [] { Scenes::load("demo2"); }},
                        Case{"name after index", [=] { Scenes::load(demo); }, [] { Scenes::load("demo2"); }},
                        Case{"index after name", [] { Scenes::load("demo"); }, [=] { Scenes::load(demo2); }}}) {
    SCOPED_TRACE(c.how);
    h.engine->scenes.loadNow("demo");
    c.first();
    c.last();
    h.step();
    EXPECT_EQ(Scenes::activeName(), "demo2");
  }
}

TEST_F(Lifetime, CloningFromACreationStepBuildsTheCloneAtOnce) {
  h.build(R"({"name":"t","objects":[{"name":"Maker","components":[{"type":"Probe","label":"maker",
      "cloneOnAwake":true,
      "spawn":{"name":"Made","components":[{"type":"Probe","label":"made"}],
               "children":[{"name":"Inner","components":[{"type":"Probe","label":"inner"}]}]}}],
      "children":[{"name":"Sibling","components":[{"type":"Probe","label":"sib"}]}]}]})");
  // The clone's creation steps ran inside the maker's, in hierarchy order,
  // and each component had its creation step exactly once.
  EXPECT_EQ(journal(), (std::vector<std::string>{"maker.awake", "made.awake", "inner.awake", "sib.awake"}));
  EXPECT_NE(h.at("/Maker/Made/Inner"), nullptr);
}

TEST_F(Lifetime, ReparentingKeepsTheWorldPlacement) {
  GameObject* a = h.engine->world.createObject("A");
  a->localPosition = {10, 0, 0};
  a->localScale = 2.f;
  GameObject* b = h.engine->world.createObject("B");
  b->localPosition = {3, 4, 0};
  b->setParent(a, true);
  EXPECT_NEAR(b->position().x, 3.f, 1e-5);
  EXPECT_NEAR(b->position().y, 4.f, 1e-5);
  EXPECT_NEAR(b->localPosition.x, -3.5f, 1e-5);
  EXPECT_EQ(b->path(), "/A/B");
  b->localPosition = {0, 0, 0};
  EXPECT_NEAR(b->position().x, 10.f, 1e-5);
}

TEST_F(Lifetime, FindByTagIsInHierarchyOrderAndSkipsInactive) {
  h.build(R"({"name":"t","objects":[
      {"name":"R1","tag":"car","children":[{"name":"R1a","tag":"car"}]},
      {"name":"R2","tag":"car","active":false},
      {"name":"R3","tag":"car"}]})");
  std::vector<std::string> names;
  for (auto* o : Objects::findWithTag("car")) names.push_back(o->name);
  EXPECT_EQ(names, (std::vector<std::string>{"R1", "R1a", "R3"}));
  EXPECT_EQ(Objects::find("R2"), nullptr);
  EXPECT_NE(Objects::findByPath("/R2"), nullptr);
}

}  // namespace

// The per-type lists the systems read follow every change of the tree.
TEST_F(Lifetime, ComponentListsFollowAddsAndDestroys) {
  GameObject* a = h.engine->world.createObject("A");
  auto* pa = a->addComponent<probes::Probe>();
  GameObject* b = h.engine->world.createObject("B", a);
  auto* pb = b->addComponent<probes::Probe>();
  EXPECT_EQ(h.engine->world.componentsOf<probes::Probe>(), (std::vector<probes::Probe*>{pa, pb}));
  a->setActive(false);  // inactive objects stay listed: readers filter
  EXPECT_EQ(h.engine->world.componentsOf<probes::Probe>().size(), 2u);
  Objects::destroy(b);
  h.step();
  EXPECT_EQ(h.engine->world.componentsOf<probes::Probe>(), (std::vector<probes::Probe*>{pa}));
  GameObject* c = h.engine->world.createObject("C");
  auto* pc = c->addComponent<probes::Probe>();
  EXPECT_EQ(h.engine->world.componentsOf<probes::Probe>(), (std::vector<probes::Probe*>{pa, pc}));
}

TEST_F(Lifetime, ExpectedScenesAreHandedOverOnceEachAndUnknownOnesNotAtAll) {
  h.engine->content.loadSceneList();
  h.engine->scenes.loadNow("demo");
  // A run that never takes them (headless) holds each name once.
  for (int i = 0; i < 3; ++i) {
    Scenes::expect("demo2", {"prefabs/a.json", "sprites/b.png"});
    Scenes::expect("no such scene", {"prefabs/a.json"});
  }
  Scenes::Expected got = h.engine->scenes.takeExpected();
  EXPECT_EQ(got.scenes, std::vector<std::string>{"demo2"});
  ASSERT_EQ(got.files.size(), 3u);
  EXPECT_EQ(got.files[1], "prefabs/a.json");
  EXPECT_EQ(got.files[2], "sprites/b.png");
  EXPECT_TRUE(h.engine->scenes.takeExpected().files.empty());
}
