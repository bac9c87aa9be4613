// Content is refused with the file, the JSON path and the reason; bindings
// and fields go through the one registry table.
#include "build_info.h"
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "harness.h"
#include "probes.h"

using namespace eng;

namespace {

struct Content : ::testing::Test {
  Content() { probes::registerProbes(); }
  testing_support::Harness h;
};

struct BadCase {
  const char* name;
  const char* json;
  const char* path;    // expected JSON path (null: not checked)
  const char* reason;  // a word of the expected reason
};

TEST_F(Content, MalformedScenesNameTheFileThePathAndTheReason) {
  const std::string deep = R"({"name":"x","comment":)" + std::string(100000, '[');
  const BadCase cases[] = {
      {"syntax", R"({"name":"x","objects":[)", "/objects/0", "syntax error"},
      {"number beyond double range",
       R"({"name":"x","objects":[{"name":"A","components":[{"type":"Probe","value":1e999}]}]})",
       "/objects/0/components/0/value", "1e999 is out of range"},
      {"negative number beyond double range", R"({"name":"x","objects":[{"name":"A","position":[0,-1e400]}]})",
       "/objects/0/position/1", "out of range"},
      {"nested too deeply", deep.c_str(), nullptr, "nested deeper than 64 levels"},
      {"not an object", R"([1,2])", "/", "expected a scene object"},
      {"unknown top key", R"({"name":"x","objs":[]})", "/objs", "unknown key"},
      {"unknown component", R"({"name":"x","objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
       "/objects/0/components/0/type", "unknown component"},
      {"unknown field", R"({"name":"x","objects":[{"name":"A","components":[{"type":"Probe","nope":1}]}]})",
       "/objects/0/components/0/nope", "unknown field"},
      {"wrong field type", R"({"name":"x","objects":[{"name":"A","components":[{"type":"Probe","count":"3"}]}]})",
       "/objects/0/components/0/count", "integer"},
      {"int out of range",
       R"({"name":"x","objects":[{"name":"A","components":[{"type":"Probe","count":99999999999}]}]})",
       "/objects/0/components/0/count", "range"},
      {"dangling reference",
       R"({"name":"x","objects":[{"name":"A","components":[{"type":"Probe","other":"/Nowhere"}]}]})",
       "/objects/0/components/0/other", "no object"},
      {"bad position", R"({"name":"x","objects":[{"name":"A","position":[1]}]})", "/objects/0/position",
       "expected"},
      {"slash in name", R"({"name":"x","objects":[{"name":"A/B"}]})", "/objects/0/name", "name"},
      {"template in a missing file",
       R"({"name":"x","objects":[{"name":"A","components":[{"type":"Probe","spawn":"levels/none.json"}]}]})",
       "/objects/0/components/0/spawn", "not found"},
      {"template path escaping the folder",
       R"({"name":"x","objects":[{"name":"A","components":[{"type":"Probe","spawn":"../secret.json"}]}]})",
       "/objects/0/components/0/spawn", "inside the content folder"},
      {"bad nested child",
       R"({"name":"x","objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Probe","value":true}]}]}]})",
       "/objects/0/children/0/components/0/value", "number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      h.engine->content.sceneFromText(c.json, "bad.json");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "bad.json");
      if (c.path) {
        EXPECT_EQ(e.path().empty() ? "/" : e.path(), std::string(c.path));
      }
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
    }
  }
}

TEST_F(Content, BindingsAreCheckedWhenReadAndCallOperationsByWeakHandle) {
  auto scene = [](const std::string& binding) {
    return R"({"name":"x","objects":[{"name":"A","components":[{"type":"Probe"}]},
        {"name":"B","components":[{"type":"Probe","label":"b","onPoke":[)" + binding + "]}]}]}";
  };
  const std::pair<const char*, const char*> bad[] = {
      {R"({"target":"/A","component":"Probe","op":"Nope"})", "no operation"},
      {R"({"target":"/A","component":"Probe","op":"Add"})", "needs an integer"},
      {R"({"target":"/A","component":"Probe","op":"Bump","arg":1})", "takes no argument"},
      {R"({"target":"/Missing","component":"Probe","op":"Bump"})", "no object"},
      {R"({"target":"/A","component":"Spinner","op":"Reverse"})", "has no Spinner"},
  };
  for (const auto& [binding, reason] : bad) {
    SCOPED_TRACE(binding);
    try {
      h.engine->content.sceneFromText(scene(binding), "bad.json");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.path().substr(0, 31), "/objects/1/components/0/onPoke/");
      EXPECT_NE(e.reason().find(reason), std::string::npos) << e.reason();
    }
  }

  h.build(scene(R"({"target":"/A","component":"Probe","op":"Add","arg":5},
                   {"target":"/A","component":"Probe","op":"Bump"})"));
  auto* b = h.comp<probes::Probe>("/B");
  b->onPoke.invoke();
  EXPECT_EQ(h.comp<probes::Probe>("/A")->count, 6);
  int heard = 0;
  b->onPoke.addListener(b, [&] { ++heard; });
  Objects::destroy(h.at("/A"));
  h.step();
  b->onPoke.invoke();  // target gone: its bindings are skipped, listeners still run
  EXPECT_EQ(heard, 1);
  Objects::destroy(h.at("/B"));
  h.step();
}

TEST_F(Content, AComponentCanShipSwitchedOff) {
  h.build(R"({"name":"x","objects":[{"name":"A","components":[
      {"type":"Probe","label":"shippedOff","enabled":false},{"type":"Probe","label":"on","enabled":true}]}]})");
  auto seen = [](const std::string& line) { return std::count(probes::journal().begin(), probes::journal().end(), line); };
  auto* off = h.at("/A")->getComponent<probes::Probe>();
  EXPECT_FALSE(off->enabled());
  EXPECT_TRUE(h.at("/A")->componentAt(1)->enabled());
  EXPECT_EQ(seen("shippedOff.awake"), 1);  // created like any other
  h.step(2);
  EXPECT_EQ(seen("shippedOff.start"), 0);  // its first frame waits until it is enabled
  EXPECT_THROW(h.build(R"({"name":"y","objects":[{"name":"B","components":[{"type":"Probe","enabled":0}]}]})"),
               ContentError);
}

TEST_F(Content, FieldsReadBackThroughTheRegistry) {
  h.build(R"({"name":"x","objects":[{"name":"A","components":[
      {"type":"Probe","label":"hello","value":2.5,"count":-7,"other":"/A"}]}]})");
  Component* c = h.comp<probes::Probe>("/A");
  const ComponentType* t = c->type();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name, "Probe");
  EXPECT_EQ(t->field("label")->read(*c), "hello");
  EXPECT_EQ(t->field("value")->read(*c), 2.5);
  EXPECT_EQ(t->field("count")->read(*c), -7);
  EXPECT_EQ(t->field("other")->read(*c), "/A");
}

TEST(ProgramExitCodes, ContentProblemsExitThreeNamingFileAndPath) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("tintrail-content-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes.json") << R"({"scenes":[{"name":"broken","file":"scenes/broken.json"},
                                                       {"name":"alien","file":"scenes/alien.json"}]})";
  std::ofstream(dir / "scenes/broken.json") << R"({"name":"broken","objects":[)";
  std::ofstream(dir / "scenes/alien.json")
      << R"({"name":"alien","objects":[{"name":"A","components":[{"type":"Martian"}]}]})";
  auto run = [&](const std::string& args) {
    std::string cmd = std::string(TINTRAIL_BINARY) + " --headless --frames 1 --data-dir " + (dir / "data").string() +
                      " --content " + dir.string() + " " + args + " 2>" + (dir / "err.txt").string();
    int rc = std::system(cmd.c_str());
    std::ifstream in(dir / "err.txt");
    std::string err((std::istreambuf_iterator<char>(in)), {});
    return std::make_pair(WEXITSTATUS(rc), err);
  };
  auto [rc1, err1] = run("--scene broken");
  EXPECT_EQ(rc1, 3);
  EXPECT_NE(err1.find("scenes/broken.json"), std::string::npos) << err1;
  EXPECT_NE(err1.find("syntax error"), std::string::npos) << err1;
  auto [rc2, err2] = run("--scene alien");
  EXPECT_EQ(rc2, 3);
  EXPECT_NE(err2.find("scenes/alien.json: /objects/0/components/0/type"), std::string::npos) << err2;
  auto [rc3, err3] = run("--scene nowhere");
  EXPECT_EQ(rc3, 3);
  EXPECT_NE(err3.find("nowhere"), std::string::npos);
  auto [rc4, err4] = run("--frames abc");
  EXPECT_EQ(rc4, 2);

  // Files that cannot be content: far too large (a sparse file, refused
  // before it is read), a FIFO (would block a plain open), a settings file
  // whose number is beyond double range. Each is exit 3 at once.
  std::ofstream(dir / "scenes.json") << R"({"scenes":[{"name":"huge","file":"scenes/huge.json"},
                                                       {"name":"pipe","file":"scenes/pipe.json"}]})";
  { std::ofstream(dir / "scenes/huge.json") << "{}"; }
  fs::resize_file(dir / "scenes/huge.json", 160u << 20);
  ::mkfifo((dir / "scenes/pipe.json").c_str(), 0644);
  for (const auto& [scene, why] : {std::pair{"huge", "scenes/huge.json: /: file too large"},
                                   std::pair{"pipe", "scenes/pipe.json: /: not a regular file"}}) {
    auto [rc, err] = run(std::string("--scene ") + scene);
    EXPECT_EQ(rc, 3);
    EXPECT_NE(err.find(why), std::string::npos) << err;
  }
  std::ofstream(dir / "settings.json") << R"({"ads": {"fillRate": 1e999}})";
  auto [rc5, err5] = run("--scene huge");
  EXPECT_EQ(rc5, 3);
  EXPECT_NE(err5.find("settings.json: /ads/fillRate: number 1e999 is out of range"), std::string::npos) << err5;
  fs::remove_all(dir);
}

}  // namespace

namespace {

TEST(Prefabs, InstancesCopyTheTemplateApplyOverridesAndResolveTheirOwnPaths) {
  namespace fs = std::filesystem;
  probes::registerProbes();
  fs::path dir = fs::temp_directory_path() / ("tintrail-prefab-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "prefabs");
  std::ofstream(dir / "prefabs/thing.json") << R"({"name":"Thing","tag":"car",
      "components":[{"type":"Probe","label":"base","other":"Eye"}],
      "children":[{"name":"Eye"}]})";
  testing_support::Harness h(dir.string());
  h.build(R"({"name":"x","objects":[{"name":"Level","children":[
      {"prefab":"prefabs/thing.json","name":"A","position":[1,2],"set":{"Probe":{"label":"a","count":3}}},
      {"prefab":"prefabs/thing.json","name":"B","children":[{"name":"Extra"}]}]}]})");
  auto* a = h.comp<probes::Probe>("/Level/A");
  auto* b = h.comp<probes::Probe>("/Level/B");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->label, "a");
  EXPECT_EQ(a->count, 3);
  EXPECT_EQ(b->label, "base");
  EXPECT_EQ(h.at("/Level/A")->tag, "car");
  EXPECT_EQ(h.at("/Level/A")->localPosition, Vec3(1, 2, 0));
  // "Eye" is found from each instance's own root.
  EXPECT_EQ(a->other.get(), h.at("/Level/A/Eye"));
  EXPECT_EQ(b->other.get(), h.at("/Level/B/Eye"));
  EXPECT_NE(h.at("/Level/B/Extra"), nullptr);

  try {
    h.engine->content.sceneFromText(
        R"({"name":"x","objects":[{"prefab":"prefabs/thing.json","set":{"Spinner":{"degreesPerSecond":1}}}]})",
        "bad.json");
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.path(), "/objects/0/set/Spinner");
  }
  fs::remove_all(dir);
}

}  // namespace
