// Test harness: an engine with every component registered, scenes built from
// JSON text, frames stepped, touches injected, state read back.
#pragma once
#include "build_info.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/modules.h"
#include "app/program.h"
#include "app/register.h"
#include "engine/app/application.h"
#include "engine/app/log.h"
#include "engine/content/content_loader.h"
#include "engine/loop/engine.h"
#include "engine/content/objects.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen.h"
#include "level/level_detail_manager.h"
#include "level_ui/generated_play.h"
#include "level_ui/level_run.h"
#include "progress/unsaved_progress.h"

namespace testing_support {

inline std::string sourceContent() { return TINTRAIL_SOURCE_CONTENT; }

// A fresh, empty folder under the system's temporary folder, named for
// this process, removed with everything in it when the test program exits.
inline std::filesystem::path scratchDir(const std::string& name) {
  namespace fs = std::filesystem;
  struct Sweeper {
    std::vector<fs::path> dirs;
    ~Sweeper() {
      std::error_code ec;
      for (const fs::path& d : dirs) fs::remove_all(d, ec);
    }
  };
  static Sweeper sweeper;
  fs::path p = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  if (std::find(sweeper.dirs.begin(), sweeper.dirs.end(), p) == sweeper.dirs.end()) sweeper.dirs.push_back(p);
  return p;
}

// A fresh, empty data folder per test.
inline std::string freshDataDir(const std::string& name) { return scratchDir("tintrail-test-" + name).string(); }

// A copy of the game's content (links to its files) whose level folder holds
// only `levels`: file name -> text, or "" for a link to the game's file of
// that name. A scratch folder (above) named after `name`.
inline std::string contentWithLevels(const std::string& name, const std::vector<std::pair<std::string, std::string>>& levels) {
  namespace fs = std::filesystem;
  fs::path src = sourceContent();
  fs::path dir = scratchDir("tintrail-" + name);
  fs::create_directories(dir / "levels");
  for (auto& e : fs::directory_iterator(src))
    if (e.path().filename() != "levels") fs::create_symlink(e.path(), dir / e.path().filename());
  // The other packs' folders stay as they are: only the first pack's levels change.
  for (auto& e : fs::directory_iterator(src / "levels"))
    if (e.is_directory()) fs::create_symlink(e.path(), dir / "levels" / e.path().filename());
  for (const auto& [file, text] : levels) {
    if (text.empty())
      fs::create_symlink(src / "levels" / file, dir / "levels" / file);
    else
      std::ofstream(dir / "levels" / file) << text;
  }
  return dir.string();
}

// The one reset of what the process holds across engines, back to how a new
// run of the program finds it: the program's names, App (quit flag, opened
// addresses, shared texts, the random generator and its seed), the
// preferences (read again from the data folder at their next use), the log,
// the screen size, and the game's own: the level run, the loader's restart
// flag and levels from memory, a generated level being played, progress held
// in memory. The data folder stays, unless `dataDir` names another (as a
// fresh one from freshDataDir). Every Harness starts with it; a test without
// an engine calls it itself, before its engine is made or with none alive.
// Not here: the component registry (the same for every test), singleton
// instances (they read as empty once their objects are gone), per-engine
// services (time, input, audio: each engine has its own), file faults and
// the ads SDK in use (scoped by the test that sets them).
inline void resetProcessState(const std::string& dataDir = {}) {
  eng::App::setProgram(tintrail::program());
  eng::App::reset();
  if (!dataDir.empty()) eng::App::setDataPath(dataDir);
  eng::Prefs::reset();
  eng::Log::clear();
  eng::Screen::reset();
  UnsavedProgress::reset();
  LevelRun::current() = LevelRun{};
  LevelDetailManager::newlevel = false;
  LevelDetailManager::suppliedLevels = {};
  level_ui::GeneratedPlay::instance().stop();
}

class Harness {
 public:
  // A new engine as the program makes it, after the reset above (so a new
  // Harness on the same data folder is the program started again).
  explicit Harness(const std::string& contentRoot = sourceContent(), const std::string& dataDir = {}) {
    tintrail::registerAllComponents();
    resetProcessState(dataDir);
    engine = std::make_unique<eng::Engine>(contentRoot);
    tintrail::installModules(*engine);
  }
  ~Harness() { engine.reset(); }

  // Builds the objects of a scene given as JSON text (all at once, as a
  // scene load does).
  std::vector<eng::GameObject*> build(const std::string& sceneJson) {
    auto sc = engine->content.sceneFromText(sceneJson, "test-scene.json");
    std::vector<eng::Template> roots(sc->roots.begin(), sc->roots.end());
    return eng::instantiateAll(engine->world, roots, nullptr);
  }
  void step(int frames = 1, float dt = 1.f / 60.f) {
    for (int i = 0; i < frames; ++i) engine->frame(dt);
  }
  eng::GameObject* at(const std::string& path) const { return engine->world.findByPath(path); }
  template <class T>
  T* comp(const std::string& path) const {
    auto* o = at(path);
    return o ? o->getComponent<T>() : nullptr;
  }

  std::unique_ptr<eng::Engine> engine;
};

}  // namespace testing_support
