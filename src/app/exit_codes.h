// What the programs' exit codes mean (tintrail and tintrail-levels): the one
// table. The layers below report results (a bool, an outcome) and the
// programs' roots (app, tools/levels/main.cpp) turn them into these codes.
// The README lists them; scripts and tests rely on the numbers.
#pragma once

namespace tintrail::exit_code {

inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;       // some levels failed (autoplay, tintrail-levels check)
inline constexpr int kUsage = 2;        // a usage error
inline constexpr int kNoDisplay = 2;    // no window or display, or the display went away (shares 2 with usage)
inline constexpr int kContent = 3;      // a content error: file, JSON path and reason on stderr
inline constexpr int kNotWritten = 4;   // an output file (a PNG, a report) could not be written
inline constexpr int kDamagedFile = 5;  // a damaged save file (--print-save)
inline constexpr int kAlreadyRunning = 6;  // another running copy owns the data folder

}  // namespace tintrail::exit_code
