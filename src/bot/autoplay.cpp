#include "bot/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>
#include <iostream>

#include "bot/autoplay_stops.h"
#include "bot/presolver.h"
#include "level/live_level.h"
#include "engine/content/content_loader.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "solver/path_candidates.h"
#include "solver/solver.h"

namespace tintrail {

namespace {

// Gives up on anything that takes longer than this much game time.
constexpr double kPatience = 60.0;
// Gives up on a hint trail after this much time on the wall clock.
constexpr double kHintPatience = 20.0;

class Bot {
 public:
  explicit Bot(Driver& d) : d_(d) {}

  json ask(const json& req) {
    json a = d_.call(req);
    if (!a.value("ok", false)) throw DriverError(req.value("op", "?") + ": " + a.value("error", "?"));
    return a;
  }
  bool tryAsk(const json& req) { return d_.call(req).value("ok", false); }
  void step(int n = 1) { ask({{"op", "step"}, {"frames", n}}); }
  void advance(double s) { ask({{"op", "advance"}, {"seconds", s}}); }
  std::string scene() { return ask({{"op", "state"}})["scene"].get<std::string>(); }
  json field(const std::string& path, const std::string& comp, const std::string& name) {
    return ask({{"op", "field"}, {"path", path}, {"component", comp}, {"field", name}})["value"];
  }
  json record() { return ask({{"op", "save"}})["record"]; }
  // The pack being played, as the progress book names it.
  std::string playingPack() {
    const json book = ask({{"op", "progress"}})["book"];
    const json::json_pointer at("/sections/playing/pack");
    const std::string pack = book.contains(at) && book[at].is_string() ? book[at].get<std::string>() : "";
    return pack.empty() ? "first" : pack;
  }
  int levelOnShow() { return field("/LevelDetailManager", "LevelDetailManager", "temp_level").get<int>(); }

  // A panel is up once it is active and fully faded in (two small looks,
  // cheaper than the whole UI).
  bool panelUp(const std::string& path) {
    if (!panelActive(path)) return false;
    return field(path, "CanvasGroup", "alpha").get<float>() >= 1.f;
  }
  bool panelActive(const std::string& path) {
    json found = ask({{"op", "find"}, {"path", path}});
    const json& objs = found["objects"];
    return !objs.empty() && objs[0]["activeInHierarchy"].get<bool>();
  }
  bool press(const std::string& comp, const std::string& op, std::optional<int> arg = std::nullopt) {
    json r{{"op", "press"}, {"component", comp}, {"operation", op}};
    if (arg) r["arg"] = *arg;
    return tryAsk(r);
  }
  // Steps until cond holds, looking every few frames as a player glances.
  template <class F>
  bool waitFor(F cond, double seconds = kPatience, int every = 6) {
    double start = eng::Time::realtime();
    while (!cond()) {
      if (eng::Time::realtime() - start > seconds || d_.quitting()) return false;
      step(every);
    }
    return true;
  }

  // Closes a full-screen ad the way a player does: waits for its close
  // button, then taps it. Returns false when an ad stays up too long.
  bool closeAds() {
    return waitFor([&] {
      json ads = ask({{"op", "ads"}, {"only", json::array({"showing"})}});
      const json& f = ads["showing"];
      if (f.is_null()) return true;
      // A rewarded video the bot asked for is watched until it pays.
      if (f.value("format", "") == "rewarded" && !f.value("rewardEarned", false)) return false;
      if (f["closeVisible"].get<bool>()) {
        const json& r = f["closeButton"];  // [x, y, w, h], y down
        float x = r[0].get<float>() + r[2].get<float>() * 0.5f;
        float yDown = r[1].get<float>() + r[3].get<float>() * 0.5f;
        float y = static_cast<float>(eng::Screen::height()) - yDown;  // the ad measures from the top
        ask({{"op", "touch"}, {"phase", "down"}, {"at", {x, y}}});
        ask({{"op", "touch"}, {"phase", "up"}, {"at", {x, y}}});
      }
      return false;
    });
  }

  // Brings the game to the stop's level in the level scene, as a player
  // gets there: the pack list, the pack's card, its level selection.
  bool reach(const AutoplayStop& stop, std::string* why) {
    const int n = stop.level;
    if (generated_) {
      // A generated series is played from where the game opened it.
      if (waitFor([&] { return scene() == "LEVEL_PLAY"; })) return true;
      *why = "the generated level is not on screen (scene " + scene() + ")";
      return false;
    }
    for (int hops = 0; hops < 8; ++hops) {
      std::string s = scene();
      if (s == "LEVEL_PLAY") {
        if (levelOnShow() == n && playingPack() == stop.pack) return true;
        // Another level: leave for the level selection from a panel.
        if (panelActive("/Canvas/FailPanel")) {  // a level lost: by the menu, which that panel offers
          waitFor([&] { return panelUp("/Canvas/FailPanel"); }, 2.0);
          closeAds();
          press("LevelUiManager", "MainMenu");
          step();
          continue;
        }
        if (panelActive("/Canvas/NoRoutePanel")) {
          waitFor([&] { return panelUp("/Canvas/NoRoutePanel"); }, 2.0);
          press("LevelHint", "CloseNoRoute");
          advance(0.6);
        }
        if (!panelActive("/Canvas/CompletePanel") && !panelActive("/Canvas/PausePanel")) {
          press("LevelUiManager", "Pause");
          advance(0.6);
        }
        if (!press("LevelUiManager", "Levels")) {
          *why = "cannot leave level " + std::to_string(levelOnShow());
          return false;
        }
        step();
      } else if (s == "SPLASH") {
        waitFor([&] { return scene() != "SPLASH"; }, kPatience, 1);
      } else if (s == "MAINMENU") {
        advance(1.0);  // the buttons slide in
        closeAds();
        if (!press("UiMenu", "Play")) {
          *why = "the main menu's play button cannot be pressed";
          return false;
        }
        step();
      } else if (s == "PACKS") {
        if (!press("PackList", "Open", static_cast<int>(stop.packIndex))) {
          *why = "the pack " + stop.pack + " is locked" + lockReason(stop.packIndex);
          return false;
        }
        step();
      } else if (s == "LEVEL_SELECTION" && playingPack() != stop.pack) {
        press("LevelSelection", "Menu");  // back to the pack list
        step();
      } else if (s == "LEVEL_SELECTION") {
        advance(7.2);  // the loading cover
        // The level's page may not be the one on show: turn right, then left.
        const char* turns[] = {"GoRight", "GoRight", "GoLeft", "GoLeft", "GoLeft", "GoLeft"};
        for (const char* t : turns) {
          if (press("LevelSelection", "Play", n)) break;
          press("LevelSelection", t);
          advance(0.5);
        }
        step();
        if (scene() != "LEVEL_PLAY") {
          *why = stop.label() + " is locked in the level selection";
          return false;
        }
      } else {
        *why = "lost in scene " + s;
        return false;
      }
    }
    *why = "could not reach " + stop.label();
    return false;
  }

  // What the pack list's card says opens a locked pack ("": nothing shown).
  std::string lockReason(size_t pack) {
    const json cards = field("/PackList", "PackList", "cards");
    if (!cards.is_array() || pack >= cards.size() || !cards[pack].is_string()) return "";
    const json why = d_.call({{"op", "field"},
                              {"path", cards[pack].get<std::string>() + "/Lock/Why"},
                              {"component", "Text"},
                              {"field", "text"}});
    const std::string text = why.value("value", json("")).is_string() ? why["value"].get<std::string>() : "";
    return text.empty() ? "" : " (" + text + ")";
  }

  // The stars the game gave the win just shown: the win panel's own row, or
  // where the ending takes its place (a pack's last level), the level's
  // stars in the progress book.
  int starsOfWin(const AutoplayStop& stop) {
    if (panelActive("/Canvas/CompletePanel"))
      return field("/Canvas/CompletePanel/Frame", "StarRow", "shown").get<int>();
    const json book = ask({{"op", "progress"}})["book"];
    const json::json_pointer at("/sections/packs/" + stop.pack + "/stars/" + std::to_string(stop.level));
    return book.contains(at) && book[at].is_number_integer() ? book[at].get<int>() : 0;
  }

  // Plays the level on screen, stop k of the run, to its end. Returns won; `why` when not.
  bool play(size_t k, double* gameSeconds, int* coins, int* gift, std::string* why) {
    advance(0.6);  // the turn sequencer's wait
    json holder = ask({{"op", "find"}, {"path", "/Levels"}})["objects"];
    if (holder.empty() || holder[0]["children"].empty()) {
      *why = "no level in the scene";
      return false;
    }
    eng::GameObject* root = d_.engine().world.findByPath("/Levels/" + holder[0]["children"][0].get<std::string>());
    std::string reason;
    auto model = root ? modelOfLiveLevel(*root, &reason) : std::nullopt;
    if (!model) {
      *why = reason;
      return false;
    }
    lastModel_ = *model;
    double start = eng::Time::time();
    if (hintError_ >= 0.f) {
      if (!drawByHints(*model, why)) return false;
    } else {
      auto t0 = std::chrono::steady_clock::now();
      std::optional<solver::Solution> ahead = presolved_ ? presolved_->planFor(k, *model) : std::nullopt;
      solver::Solution sol = ahead ? *ahead : solver::solveLevel(*model);
      (ahead ? matched_ : solvedLive_)++;
      solveSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (!sol.solved) {
        *why = "the solver found no path: " + sol.reason;
        return false;
      }
      for (const auto& plan : sol.balls) {
        const auto& ball = model->balls[static_cast<size_t>(plan.ball)];
        json pts = json::array();
        pts.push_back({ball.position.x, ball.position.y});
        for (auto p : plan.finger) pts.push_back({p.x, p.y});
        pts.push_back({plan.spot.x, plan.spot.y});
        ask({{"op", "drag"}, {"points", pts}, {"space", "world"}});
      }
    }
    // Wait for the outcome, answering what the game asks on the way.
    bool won = waitFor([&] {
      if (panelUp("/Canvas/GiftPanel")) {
        int before = record()["coins"].get<int>();
        if (press("LevelUiManager", "GetGiftCoins")) *gift += record()["coins"].get<int>() - before;
      }
      // The last level's win brings the ending instead of the win panel.
      return panelUp("/Canvas/CompletePanel") || panelUp("/Canvas/EndingPanel") || panelActive("/Canvas/FailPanel");
    });
    if (!closeAds()) {
      *why = "a full-screen ad would not close";
      return false;
    }
    *gameSeconds = eng::Time::time() - start;
    if (!won) {
      *why = "no outcome after " + std::to_string(static_cast<int>(kPatience)) + " s";
      return false;
    }
    if (panelActive("/Canvas/FailPanel")) {
      *why = "the balls touched";
      return false;
    }
    advance(0.6);
    if (panelUp("/Canvas/RatePanel")) {
      press("LevelUiManager", "RateNO");
      advance(0.6);
    }
    *coins = field("/ScoreManager", "ScoreManager", "coins").get<int>();
    return true;
  }

  // Pays for the level's hint and draws every ball along its trail, as it
  // shows, each point off by up to hintError_ in x and y. A stroke whose
  // release misses the spot is drawn again, as a player would.
  bool drawByHints(const solver::LevelModel& model, std::string* why) {
    // The planner starts with the press, so the wait below for the first
    // trail is the whole of a player's wait after the tap.
    if (json r = d_.call({{"op", "press"}, {"component", "LevelHint"}, {"operation", "ShowHint"}}); !r.value("ok", false)) {
      *why = "the hint button cannot be pressed: " + r.value("error", std::string());
      return false;
    }
    step();
    if (!closeAds()) {  // the video that pays for it, watched to its end
      *why = "the hint's video would not close";
      return false;
    }
    if (!field("/LevelHint", "LevelHint", "unlocked").get<bool>()) {
      *why = "the hint was not given";
      return false;
    }
    std::uniform_real_distribution<float> off(-hintError_, hintError_);
    const json cars = field("/LineControlManager", "LineControlManager", "cars");
    for (size_t k = 0; k < model.balls.size(); ++k) {
      for (int attempt = 0;; ++attempt) {
        // The planner works on a thread of its own: wait for it by the
        // clock on the wall, a frame at a time, as a player looks.
        json route;
        auto asked = std::chrono::steady_clock::now();
        bool shown = false;
        for (;;) {
          route = field("/LevelHint", "LevelHint", "route");
          shown = !route.empty() || panelActive("/Canvas/NoRoutePanel");
          double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
          if (shown || waited > kHintPatience || d_.quitting()) {
            double& longest = k == 0 && attempt == 0 ? firstHintWaitMax_ : hintWaitMax_;
            longest = std::max(longest, waited);
            break;
          }
          step();
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!shown || route.empty()) {
          *why = shown ? "the hint found no route from the paths drawn" : "no hint trail appeared";
          return false;
        }
        json pts = json::array();
        for (const auto& p : route) pts.push_back({p[0].get<float>() + off(rng_), p[1].get<float>() + off(rng_)});
        ask({{"op", "drag"}, {"points", pts}, {"space", "world"}, {"then", 1}});
        if (turnPassed(cars, k)) break;
        if (attempt == 3) {
          *why = "ball " + std::to_string(k + 1) + "'s stroke was refused four times";
          return false;
        }
      }
    }
    return true;
  }

  // The stroke of turn k was accepted: the turn moved on, or the drive began.
  bool turnPassed(const json& cars, size_t k) {
    if (field("/LineControlManager", "LineControlManager", "current_car").get<int>() > static_cast<int>(k)) return true;
    for (const auto& c : cars)
      if (field(c.get<std::string>(), "LineDrawerRay", "moving").get<bool>()) return true;
    return false;
  }

  // From a won level to the next stop, as a player would: Next when it is
  // the level after in the same pack, else back to the level selection.
  void moveOn(const AutoplayStop& won, const AutoplayStop& next) {
    closeAds();
    if (generated_) {
      press("LevelUiManager", "NextLevel");
      step(2);
      return;
    }
    if (next.pack == won.pack && next.level == won.level + 1 && press("LevelUiManager", "NextLevel")) {
      step(2);
      if (levelOnShow() == next.level) return;
    }
    press("LevelUiManager", "Levels");  // no next button after a pack's last level
    step();
  }

 double solveSeconds() const { return solveSeconds_; }
  void setPresolver(Presolver* p) { presolved_ = p; }
  void playGenerated() { generated_ = true; }
  // The level label on screen ("Level 24H2JPMMWP" for a generated level).
  std::string levelLabel() {
    const json label = field("/Canvas/HUD/LevelText", "Text", "text");
    return label.is_string() ? label.get<std::string>() : "";
  }
  // After a lost generated level: Skip goes on to the next one of the
  // series. A level the hint gave up on, or one left with a stroke that
  // would not take, is driven out first, the balls left drawn the shortest
  // way to their spots (straight, or round the walls, which stop a stroke),
  // as a player would give up on it.
  void skipOn() {
    const bool noRoute = panelActive("/Canvas/NoRoutePanel");
    if (noRoute) {
      waitFor([&] { return panelUp("/Canvas/NoRoutePanel"); }, 2.0);
      press("LevelHint", "CloseNoRoute");
      advance(0.6);
    }
    bool driving = false;
    for (const auto& c : field("/LineControlManager", "LineControlManager", "cars"))
      driving = driving || field(c.get<std::string>(), "LineDrawerRay", "moving").get<bool>();
    if (noRoute || (!driving && !panelUp("/Canvas/FailPanel") && !panelUp("/Canvas/CompletePanel"))) {
      const int from = field("/LineControlManager", "LineControlManager", "current_car").get<int>();
      for (size_t k = static_cast<size_t>(std::max(from, 0)); k < lastModel_.balls.size(); ++k) {
        const solver::BallModel& b = lastModel_.balls[k];
        const int spot = lastModel_.spotOf(b.color);
        if (spot < 0) break;
        const solver::Vec2 end = lastModel_.spots[static_cast<size_t>(spot)].position;
        json pts = json::array({{b.position.x, b.position.y}});
        const auto ways = solver::buildCandidates(lastModel_, static_cast<int>(k), solver::SolveOptions{});
        if (!ways.empty())
          for (const solver::Vec2& p : ways.front().finger) pts.push_back({p.x, p.y});
        pts.push_back({end.x, end.y});
        ask({{"op", "drag"}, {"points", pts}, {"space", "world"}, {"then", 1}});
      }
    }
    waitFor([&] { return panelUp("/Canvas/FailPanel") || panelUp("/Canvas/CompletePanel"); });
    closeAds();
    if (!press("LevelUiManager", "SkipLevel")) press("LevelUiManager", "NextLevel");
    step(2);
  }
  double firstHintWaitMax() const { return firstHintWaitMax_; }
  double hintWaitMax() const { return hintWaitMax_; }
  void followHints(float error, unsigned seed) {
    hintError_ = error;
    rng_.seed(seed);
  }
  int matched() const { return matched_; }
  int solvedLive() const { return solvedLive_; }

 private:
  Driver& d_;
  double solveSeconds_ = 0;
  Presolver* presolved_ = nullptr;
  float hintError_ = -1.f;  // >= 0: draw by the game's hints with this much error
  bool generated_ = false;
  solver::LevelModel lastModel_;  // the level played last, as the game built it
  double firstHintWaitMax_ = 0;  // longest wait for a level's first trail once paid, wall-clock seconds
  double hintWaitMax_ = 0;       // longest wait for a trail after an accepted stroke
  std::mt19937 rng_;
  int matched_ = 0, solvedLive_ = 0;
};

}  // namespace

AutoplayOutcome runAutoplay(Driver& driver, const AutoplayOptions& o, std::ostream& out) {
  eng::ContentLoader& c = driver.engine().content;
  // Plans for the level files, solved ahead on other threads; each is used
  // only if the level the game builds matches its file. A bot that follows
  // the hints needs none, nor does a generated series.
  const bool solveAhead = o.hintError < 0.f && !o.generated;
  const AutoplayStops plan = autoplayStops(o, c, solveAhead);
  if (plan.refused) {
    std::cerr << plan.error << "\n";
    return *plan.refused;
  }
  const std::vector<AutoplayStop>& stops = plan.stops;
  Bot bot(driver);
  if (o.generated) bot.playGenerated();
  if (o.hintError >= 0.f) bot.followHints(o.hintError, o.seed);
  std::unique_ptr<Presolver> ahead;
  if (solveAhead) {
    std::vector<std::string> files;
    for (const auto& stop : stops) files.push_back(stop.file.empty() ? "" : c.root() + "/" + stop.file);
    ahead = std::make_unique<Presolver>(files, c.root());
    bot.setPresolver(ahead.get());
  }
  auto wallStart = std::chrono::steady_clock::now();
  int won = 0, failed = 0;
  for (size_t k = 0; k < stops.size(); ++k) {
    const AutoplayStop& stop = stops[k];
    std::string why;
    double seconds = 0;
    int coins = 0, gift = 0, stars = 0;
    bool ok = false;
    try {
      ok = bot.reach(stop, &why) && bot.play(k, &seconds, &coins, &gift, &why);
      if (ok) stars = bot.starsOfWin(stop);
    } catch (const DriverError& e) {
      why = e.what();
    } catch (const json::exception& e) {
      why = std::string("unexpected answer: ") + e.what();
    }
    char line[256];
    if (ok) {
      ++won;
      std::snprintf(line, sizeof line, "%s: won in %.1f s game time, %d coin%s, %d star%s", stop.label().c_str(),
                    seconds, coins, coins == 1 ? "" : "s", stars, stars == 1 ? "" : "s");
      out << line;
      if (gift > 0) out << ", gift " << gift;
      if (o.generated) out << "; " << bot.levelLabel();
      out << std::endl;
      if (k + 1 < stops.size()) bot.moveOn(stop, stops[k + 1]);
    } else {
      ++failed;
      out << stop.label() << ": failed: " << why << std::endl;
      if (driver.quitting()) break;
      if (o.generated && k + 1 < stops.size()) bot.skipOn();
    }
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::fprintf(stderr,
               "autoplay: %.1f s of game time in %.2f s (%.0fx real time), %.2f s of it waiting for plans; "
               "%d levels played with a plan solved ahead from a file that matched the built level "
               "(%d of the files' plans read from the plan file), %d solved live\n",
               eng::Time::realtime(), wall, wall > 0 ? eng::Time::realtime() / wall : 0.0, bot.solveSeconds(),
               bot.matched(), ahead ? ahead->cachedPlans() : 0, bot.solvedLive());
  if (o.hintError >= 0.f)
    std::fprintf(stderr,
                 "autoplay: the longest wait for a level's first hint trail once paid was %.0f ms, "
                 "for a trail after the stroke before it %.0f ms\n",
                 bot.firstHintWaitMax() * 1000.0, bot.hintWaitMax() * 1000.0);
  out << "autoplay: " << won << " won, " << failed << " failed" << std::endl;
  return failed == 0 ? AutoplayOutcome::AllWon : AutoplayOutcome::SomeFailed;
}

}  // namespace tintrail
