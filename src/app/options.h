// Command line of the tintrail program.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tintrail {

struct Options {
  bool headless = false;
  std::string dataDir;
  std::string contentDir;
  std::string scene;
  long long frames = -1;  // headless: run this many frames then exit
  double dt = 1.0 / 60.0;
  double dtMin = 0, dtMax = 0;  // --dt-range: each frame's time at random in [dtMin, dtMax]
  uint64_t seed = 1;  // from the clock when --seed is not given (1 for --autoplay)
  bool log = false;
  std::string screenshot;
  int width = 540, height = 960;
  bool driver = false;
  std::string printSave;
  bool autoplay = false;
  int firstLevel = 1, lastLevel = 0;  // 0: the last level of the content
  float hintError = -1.f;             // --hints: the bot follows the hints with this error
  std::string pack;                   // --pack: the bot's pack id, or "all" (empty: the first pack)
  std::string levelSheet;
  std::optional<long long> clock;  // --clock: the wall clock starts at these UTC seconds
  std::string levelCode;  // --code: start in this generated level (checked by parseOptions)
  bool endless = false;   // --endless: start in the endless run
  std::string frameTimes;  // --frame-times: a window run writes each frame's times here (frame_times.h)
};

// Parses argv. Returns an exit code when the program should stop at once
// (help, version: 0; usage errors: 2), otherwise nothing.
std::optional<int> parseOptions(int argc, char** argv, Options& out);

// A seed from the clock, different for every launch.
uint64_t clockSeed();

}  // namespace tintrail
