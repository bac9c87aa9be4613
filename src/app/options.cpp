#include "build_info.h"
#include "app/options.h"

#include "generator/level_code.h"

#include "driver/driver.h"
#include "app/exit_codes.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>
#include <regex>
#include <vector>

namespace tintrail {

uint64_t clockSeed() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  uint64_t x = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  // Mix the bits, so launches a moment apart start far apart.
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return x;
}

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
  CLI::App app{"Tintrail: draw a path from each ball to its spot.", "tintrail"};
  app.set_version_flag("--version", std::string("tintrail ") + TINTRAIL_VERSION);
  app.add_flag("--headless", o.headless, "Run without a window (fixed frame time)");
  app.add_option("--data-dir", o.dataDir, "Folder for the save file and preferences");
  app.add_option("--content", o.contentDir, "Content folder (scenes, levels, sprites, sounds)");
  app.add_option("--scene", o.scene, "Scene to start in (default: the first of the scene list)");
  app.add_option("--frames", o.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
  app.add_option("--dt", o.dt, "Headless frame time in seconds")->check(CLI::Range(Driver::kMinDt, Driver::kMaxDt));
  std::vector<double> dtRange;
  app.add_option("--dt-range", dtRange,
                 "Headless: each frame's time drawn at random from MIN to MAX seconds (repeatable from --seed)")
      ->expected(2)
      ->check(CLI::Range(Driver::kMinDt, Driver::kMaxDt));
  CLI::Option* seed = app.add_option("--seed", o.seed, "Seed of the random number generator (default: the clock)");
  app.add_flag("--log", o.log, "Write the debug log to stderr");
  app.add_option("--frame-times", o.frameTimes,
                 "Window: write each frame's times to this file (start on the steady clock, work, spare-time work; ms)");
  app.add_option("--screenshot", o.screenshot, "Headless: write the last frame to this PNG file");
  std::string size;
  app.add_option("--size", size, "Window or screenshot size WxH (default 540x960)");
  app.add_flag("--driver", o.driver, "Read automation requests (JSON lines) on stdin");
  app.add_option("--print-save", o.printSave, "Decode a save file, print it as JSON and exit");
  app.add_flag("--autoplay", o.autoplay, "Headless: play levels with the level bot, through the real game");
  std::string levels;
  app.add_option("--levels", levels, "Levels for --autoplay, A-B (default: every level), in each pack played");
  app.add_option("--pack", o.pack,
                 "For --autoplay: the pack to play, by its id in packs.json, or all for every pack in order "
                 "(default: the first)");
  app.add_option("--hints", o.hintError,
                 "For --autoplay: follow the game's hints, every point off by up to this many world units")
      ->check(CLI::Range(0.0, 2.0));
  app.add_option("--level-sheet", o.levelSheet, "Headless: draw every level into one PNG and exit");
  long long clockSeconds = 0;
  CLI::Option* clock =
      app.add_option("--clock", clockSeconds, "Start the wall clock at these UTC seconds since 1970 (the daily level's day)");
  CLI::Option* code =
      app.add_option("--code", o.levelCode, "Start in the generated level of this level code (10 characters)");
  app.add_flag("--endless", o.endless, "Start in the endless run of generated levels, where it stands")->excludes(code);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = app.exit(e);
    return code == 0 ? tintrail::exit_code::kDone : tintrail::exit_code::kUsage;
  }
  if (clock->count() > 0) o.clock = clockSeconds;
  if (!o.pack.empty() && (!o.levelCode.empty() || o.endless)) {
    std::cerr << "tintrail: --pack with --code or --endless: a generated series belongs to no pack\n";
    return tintrail::exit_code::kUsage;
  }
  if (code->count() > 0) {  // an empty code is refused too, not taken for no code
    const tintrail::generator::CodeReading reading = tintrail::generator::readLevelCode(o.levelCode);
    if (!reading.recipe) {
      std::cerr << "tintrail: --code " << o.levelCode << ": " << reading.message << "\n";
      return tintrail::exit_code::kUsage;
    }
  }
  // Each launch draws its own gifts unless a seed is asked for; the bot's
  // runs are repeatable, so it keeps a fixed one.
  if (seed->count() == 0) o.seed = o.autoplay ? 1 : clockSeed();
  if (!dtRange.empty()) {
    if (dtRange[0] > dtRange[1]) {
      std::cerr << "--dt-range: MIN is larger than MAX\n";
      return tintrail::exit_code::kUsage;
    }
    o.dtMin = dtRange[0];
    o.dtMax = dtRange[1];
  }
  if (!size.empty()) {
    std::smatch m;
    static const std::regex re("^([0-9]{1,5})x([0-9]{1,5})$");
    if (!std::regex_match(size, m, re) || std::stoi(m[1]) < 1 || std::stoi(m[2]) < 1 ||
        std::stoi(m[1]) > 8192 || std::stoi(m[2]) > 8192) {
      std::cerr << "--size: expected WxH with 1 <= W, H <= 8192, got \"" << size << "\"\n";
      return tintrail::exit_code::kUsage;
    }
    o.width = std::stoi(m[1]);
    o.height = std::stoi(m[2]);
  }
  if (!levels.empty()) {
    std::smatch m;
    static const std::regex re("^([0-9]{1,4})(-([0-9]{1,4}))?$");
    if (!std::regex_match(levels, m, re)) {
      std::cerr << "--levels: expected A-B, got \"" << levels << "\"\n";
      return tintrail::exit_code::kUsage;
    }
    o.firstLevel = std::stoi(m[1]);
    o.lastLevel = m[3].matched ? std::stoi(m[3]) : o.firstLevel;
    if (o.firstLevel < 1 || o.lastLevel < o.firstLevel) {
      std::cerr << "--levels: expected 1 <= A <= B\n";
      return tintrail::exit_code::kUsage;
    }
  }
  return std::nullopt;
}

}  // namespace tintrail
