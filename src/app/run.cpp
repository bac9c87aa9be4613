#include "app/run.h"

#include "generator/level_code.h"
#include "level_ui/generated_play.h"
#include "engine/time/wall_clock.h"


#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/content_dir.h"
#include "app/data_folder.h"
#include "app/driver_requests.h"
#include "app/frame_drawer.h"
#include "app/level_sheet.h"
#include "app/modules.h"
#include "app/options.h"
#include "app/register.h"
#include "app/window_run.h"
#include "bot/autoplay.h"
#include "driver/driver.h"
#include "app/program.h"
#include "engine/app/application.h"
#include "app/exit_codes.h"
#include "engine/app/log.h"
#include "engine/loop/engine.h"
#include "progress/print_save.h"

namespace tintrail {

namespace {

void addDriverRequests(Driver& driver, FrameDrawer* drawer) {
  addProgramRequests(driver, [drawer](const std::string& path, std::string* err) {
    if (!drawer) {
      *err = "no renderer";
      return false;
    }
    drawer->draw();
    return drawer->savePng(path, err);
  });
}

int autoplayExitCode(AutoplayOutcome outcome) {
  switch (outcome) {
    case AutoplayOutcome::AllWon: return tintrail::exit_code::kDone;
    case AutoplayOutcome::SomeFailed: return tintrail::exit_code::kFailed;
    case AutoplayOutcome::NoSuchPack: return tintrail::exit_code::kUsage;
    case AutoplayOutcome::NoSuchLevel: return tintrail::exit_code::kContent;
  }
  return tintrail::exit_code::kFailed;
}

int runHeadless(eng::Engine& engine, const Options& o) {
  const float dt = static_cast<float>(o.dt);
  applyWindowSize(o.width, o.height);
  engine.scriptFrameTime(dt);
  std::unique_ptr<FrameDrawer> drawer;
  if (o.driver || o.autoplay || !o.screenshot.empty()) drawer = std::make_unique<FrameDrawer>(engine.content.root(), o.width, o.height);
  if (o.driver || o.autoplay) {
    Driver driver(engine);
    driver.setDt(dt);
    if (o.dtMax > 0) driver.setDtRange(static_cast<float>(o.dtMin), static_cast<float>(o.dtMax), o.seed);
    addDriverRequests(driver, drawer.get());
    if (o.autoplay) {
      AutoplayOptions a{o.firstLevel, o.lastLevel, o.hintError, static_cast<unsigned>(o.seed),
                        !o.levelCode.empty() || o.endless, o.pack};
      return autoplayExitCode(runAutoplay(driver, a, std::cout));
    }
    driver.serve(std::cin, std::cout);
    return tintrail::exit_code::kDone;
  }
  long long frames = o.frames;
  if (frames < 0 && !o.screenshot.empty()) frames = 1;
  for (long long i = 0; frames < 0 || i < frames; ++i) {
    engine.frame(dt);
    if (eng::App::quitRequested()) break;
  }
  if (!o.screenshot.empty()) {
    drawer->draw();
    std::string err;
    if (!drawer->savePng(o.screenshot, &err)) {
      std::cerr << "tintrail: cannot write " << o.screenshot << ": " << err << "\n";
      return tintrail::exit_code::kNotWritten;
    }
  }
  return tintrail::exit_code::kDone;
}

}  // namespace

int run(int argc, char** argv) {
  eng::App::setProgram(program());
  Options o;
  if (auto code = parseOptions(argc, argv, o)) return *code;
  if (!o.printSave.empty())
    return printSaveFile(o.printSave, std::cout, std::cerr) ? tintrail::exit_code::kDone : tintrail::exit_code::kDamagedFile;

  eng::Log::setEcho(o.log);
  eng::App::seed(o.seed);
  eng::App::setDataPath(o.dataDir.empty() ? eng::App::defaultDataPath() : o.dataDir);
  if (prepareDataFolder() == DataFolder::OtherCopy) {
    std::cerr << "tintrail: the game is already running with the data folder " << eng::App::dataPath()
              << " (one copy per folder; give another with --data-dir)\n";
    return tintrail::exit_code::kAlreadyRunning;
  }

  std::string content = o.contentDir;
  if (content.empty()) {
    ContentSearch search = findContentDir(argc > 0 ? argv[0] : nullptr);
    if (search.found.empty()) {
      std::cerr << "tintrail: no content found (looked for scenes.json in";
      for (const auto& dir : search.tried) std::cerr << " " << dir;
      std::cerr << "); give its folder with --content DIR\n";
      return tintrail::exit_code::kContent;
    }
    content = search.found;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(content, ec)) {
    std::cerr << "tintrail: content folder not found: " << content << "\n";
    return tintrail::exit_code::kContent;
  }
  if (o.log) std::cerr << "tintrail: content from " << content << "\n";

  registerAllComponents();
  auto engine = std::make_unique<eng::Engine>(content);
  try {
    installModules(*engine);  // reads the ads settings: a bad value is a content error
    engine->content.loadSceneList();
    std::string scene = o.scene.empty() ? engine->content.scenes().front().name : o.scene;
    if (o.clock) eng::WallClock::set(*o.clock);
    if (!o.levelCode.empty()) {
      // Checked by parseOptions; made now, so the level scene opens on it.
      std::string why;
      if (!level_ui::GeneratedPlay::instance().start(*tintrail::generator::readLevelCode(o.levelCode).recipe, &why)) {
        std::cerr << "tintrail: --code " << o.levelCode << ": " << why << "\n";
        return tintrail::exit_code::kUsage;
      }
      if (o.scene.empty()) scene = "LEVEL_PLAY";
    }
    if (o.endless) {
      std::string why;
      if (!level_ui::GeneratedPlay::instance().startEndless(&why)) {
        std::cerr << "tintrail: --endless: " << why << "\n";
        return tintrail::exit_code::kUsage;
      }
      if (o.scene.empty()) scene = "LEVEL_PLAY";
    }
    if (engine->content.sceneIndex(scene) < 0) {
      std::cerr << "tintrail: no scene named \"" << scene << "\" in " << content << "/scenes.json\n";
      return tintrail::exit_code::kContent;
    }
    if (o.headless && !o.levelSheet.empty()) return drawLevelSheet(*engine, o.levelSheet);
    if (o.headless) {
      applyWindowSize(o.width, o.height);
      engine->scenes.loadNow(scene);
      return runHeadless(*engine, o);
    }
    return runWindow(std::move(engine), o, scene);
  } catch (const eng::ContentError& e) {
    std::cerr << "tintrail: content error: " << e.what() << "\n";
    return tintrail::exit_code::kContent;
  }
}

}  // namespace tintrail
