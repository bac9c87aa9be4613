// Application services: data folder, quit, opening addresses, share texts,
// seeded random numbers. The backend installs the platform hooks; headless
// runs record what was asked so tests and the driver can read it.
#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace eng {

// What the program that runs the engine calls itself: the name of its data
// folder, its window's title, and the first line of its preferences file
// (stored files rely on it), and the code it ends with when its display goes
// away under its window (the one exit the engine makes itself: Xlib gives it
// no way back). The program sets it once, before it opens anything; the
// engine names no program of its own.
struct Program {
  std::string folder;                  // the data folder's name ("" : no default folder)
  std::string title;                   // the window's title
  std::string prefsHeader = "prefs 1";  // the preferences file's first line
  int displayLostExitCode = 1;         // the exit code when the display goes away
};

class App {
 public:
  static void setProgram(Program program);
  static const Program& program();

  // Persistent per-user data folder, without a trailing separator; empty
  // when there is none (no home folder to put it in): nothing is saved then.
  static const std::string& dataPath();
  static void setDataPath(const std::string& path);
  // `name` in the data folder; empty when there is no data folder, so that
  // reading finds nothing and writing fails.
  static std::string dataFile(const std::string& name);
  // Default folder: $XDG_DATA_HOME/<program().folder> (when it is an absolute
  // path, as the XDG rules ask), else .local/share/<folder> in $HOME, else in
  // the account's home from the password database; empty when there is none
  // or the program named no folder (never the working folder).
  static std::string defaultDataPath();

  static void quit();
  static bool quitRequested();

  // Opens `url` when it is an openable address (engine/app/address.h);
  // refuses anything else with a log line.
  static void openUrl(const std::string& url);
  static const std::vector<std::string>& openedUrls();
  // The platform's way to open an address (the window backend sets it).
  static void setUrlOpener(std::function<void(const std::string&)> opener);

  // Hands a text to the platform's share sheet. Every text is recorded;
  // the window backend sets the sharer (headless runs have none).
  static void shareText(const std::string& text);
  static const std::vector<std::string>& sharedTexts();
  static void setTextSharer(std::function<void(const std::string&)> sharer);

  // A short message for the player outside any scene (a link that names
  // nothing): recorded, logged, and shown by the window backend's notice.
  static void showNotice(const std::string& text);
  static const std::vector<std::string>& shownNotices();
  static void setNoticeShower(std::function<void(const std::string&)> shower);

  // Uniform integer in [minInclusive, maxExclusive); returns min when the
  // range is empty.
  static int randomRange(int minInclusive, int maxExclusive);
  static void seed(uint64_t s);
  static uint64_t seedValue();

  static void reset();  // back to a fresh state (tests)
};

}  // namespace eng
