#include "engine/app/application.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/app/address.h"
#include "engine/app/log.h"

namespace eng {

namespace {
struct State {
  std::string dataPath;
  bool dataPathSet = false;
  bool quit = false;
  std::vector<std::string> urls;
  std::function<void(const std::string&)> opener;
  std::vector<std::string> shares;
  std::function<void(const std::string&)> sharer;
  std::vector<std::string> notices;
  std::function<void(const std::string&)> noticeShower;
  uint64_t seed = 1;
  std::mt19937_64 rng{1};
};
State& st() {
  static State s;
  return s;
}
Program& programInUse() {
  static Program p;
  return p;
}

// $HOME, else the account's home in the password database; empty when
// neither names an absolute folder.
std::string homeFolder() {
  if (const char* h = std::getenv("HOME"); h && *h == '/') return h;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return {};
}
}  // namespace

void App::setProgram(Program program) { programInUse() = std::move(program); }
const Program& App::program() { return programInUse(); }

std::string App::defaultDataPath() {
  const std::string& folder = program().folder;
  if (folder.empty()) return {};
  std::string base;
  // The XDG rules: a relative XDG_DATA_HOME is invalid and is ignored.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/')
    base = x;
  else if (std::string home = homeFolder(); !home.empty())
    base = home + "/.local/share";
  else
    return {};  // no home: a relative folder would land wherever the game was started
  return base + "/" + folder;
}

const std::string& App::dataPath() {
  if (!st().dataPathSet) App::setDataPath(defaultDataPath());
  return st().dataPath;
}

void App::setDataPath(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  st().dataPath = p;
  st().dataPathSet = true;
}

std::string App::dataFile(const std::string& name) {
  const std::string& folder = dataPath();
  return folder.empty() ? std::string() : folder + "/" + name;
}

void App::quit() { st().quit = true; }
bool App::quitRequested() { return st().quit; }

void App::openUrl(const std::string& url) {
  if (!isOpenableAddress(url)) {
    Log::write("refusing to open '" + url.substr(0, 200) + "': not a plain https address");
    return;
  }
  st().urls.push_back(url);
  if (st().opener) st().opener(url);
}
const std::vector<std::string>& App::openedUrls() { return st().urls; }
void App::setUrlOpener(std::function<void(const std::string&)> opener) { st().opener = std::move(opener); }

void App::shareText(const std::string& text) {
  st().shares.push_back(text);
  if (st().sharer) st().sharer(text);
}
const std::vector<std::string>& App::sharedTexts() { return st().shares; }
void App::setTextSharer(std::function<void(const std::string&)> sharer) { st().sharer = std::move(sharer); }

void App::showNotice(const std::string& text) {
  st().notices.push_back(text);
  Log::write("notice: " + text);
  if (st().noticeShower) st().noticeShower(text);
}
const std::vector<std::string>& App::shownNotices() { return st().notices; }
void App::setNoticeShower(std::function<void(const std::string&)> shower) { st().noticeShower = std::move(shower); }

int App::randomRange(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<long long> d(lo, static_cast<long long>(hi) - 1);
  return static_cast<int>(d(st().rng));
}

void App::seed(uint64_t s) {
  st().seed = s;
  st().rng.seed(s);
}
uint64_t App::seedValue() { return st().seed; }

void App::reset() {
  State keep;
  keep.dataPath = st().dataPath;
  keep.dataPathSet = st().dataPathSet;
  st() = std::move(keep);
}

}  // namespace eng
