#include "app/run.h"

#include <filesystem>
#include <iostream>

#include "app/options.h"
#include "app/modules.h"
#include "app/register.h"
#include "driver/driver.h"
#include "engine/app/application.h"
#include "engine/app/log.h"
#include "engine/core/engine.h"

namespace tintrail {

namespace {

int runHeadless(eng::Engine& engine, const Options& o) {
  const float dt = static_cast<float>(o.dt);
  if (o.driver) {
    Driver driver(engine);
    driver.setDt(dt);
    driver.serve(std::cin, std::cout);
    return 0;
  }
  for (long long i = 0; o.frames < 0 || i < o.frames; ++i) {
    engine.frame(dt);
    if (eng::App::quitRequested()) break;
  }
  return 0;
}

}  // namespace

int run(int argc, char** argv) {
  Options o;
  if (auto code = parseOptions(argc, argv, o)) return *code;

  eng::Log::setEcho(o.log);
  eng::App::seed(o.seed);
  eng::App::setDataPath(o.dataDir.empty() ? eng::App::defaultDataPath() : o.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(eng::App::dataPath(), ec);

  std::string content = o.contentDir.empty() ? defaultContentDir(argc > 0 ? argv[0] : nullptr) : o.contentDir;
  if (!std::filesystem::is_directory(content, ec)) {
    std::cerr << "tintrail: content folder not found: " << content << "\n";
    return 3;
  }
  if (!o.headless) {
    std::cerr << "tintrail: the window backend is not built yet; run with --headless\n";
    return 2;
  }

  registerAllComponents();
  eng::Engine engine(content);
  installModules(engine);
  try {
    engine.content.loadSceneList();
    std::string scene = o.scene.empty() ? engine.content.scenes().front().name : o.scene;
    if (engine.content.sceneIndex(scene) < 0) {
      std::cerr << "tintrail: no scene named \"" << scene << "\" in " << content << "/scenes.json\n";
      return 3;
    }
    engine.scenes.loadNow(scene);
    return runHeadless(engine, o);
  } catch (const eng::ContentError& e) {
    std::cerr << "tintrail: content error: " << e.what() << "\n";
    return 3;
  }
}

}  // namespace tintrail
