#include "engine/app/application.h"

#include <cstdlib>

#include "engine/app/address.h"
#include "engine/app/log.h"

namespace eng {

namespace {
struct State {
  std::string dataPath;
  bool quit = false;
  std::vector<std::string> urls;
  std::function<void(const std::string&)> opener;
  std::vector<std::string> shares;
  std::function<void(const std::string&)> sharer;
  uint64_t seed = 1;
  std::mt19937_64 rng{1};
};
State& st() {
  static State s;
  return s;
}
}  // namespace

std::string App::defaultDataPath() {
  std::string base;
  // The XDG rules: a relative XDG_DATA_HOME is invalid and is ignored.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/')
    base = x;
  else if (const char* h = std::getenv("HOME"); h && *h)
    base = std::string(h) + "/.local/share";
  else
    base = ".";
  return base + "/tintrail";
}

const std::string& App::dataPath() {
  if (st().dataPath.empty()) st().dataPath = defaultDataPath();
  return st().dataPath;
}

void App::setDataPath(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  st().dataPath = p;
}

void App::quit() { st().quit = true; }
bool App::quitRequested() { return st().quit; }
void App::resetQuit() { st().quit = false; }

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
  std::string keep = st().dataPath;
  st() = State{};
  st().dataPath = keep;
}

}  // namespace eng
