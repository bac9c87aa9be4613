// The driver's basic requests: frames, time, touches, the back key, objects,
// component fields and the debug log.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "driver/driver.h"
#include "engine/app/application.h"
#include "engine/app/log.h"
#include "engine/core/registry.h"
#include "engine/time/time.h"
#include "engine/time/wall_clock.h"

namespace tintrail {

using eng::TouchPhase;
using eng::Vec2;

namespace {

long long boundedCount(double v, const char* what) {
  if (v < 0 || v > Driver::kMaxFrames || std::floor(v) != v)
    throw DriverError(std::string("\"") + what + "\" must be a whole number from 0 to " +
                      std::to_string(Driver::kMaxFrames));
  return static_cast<long long>(v);
}

std::string shortNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

eng::GameObject* objectAt(eng::Engine& e, const json& req) {
  std::string path = Driver::text(req, "path");
  eng::GameObject* o = e.world.findByPath(path);
  if (!o) throw DriverError("no object at \"" + path + "\"");
  return o;
}

eng::Component* componentOf(eng::GameObject* o, const std::string& name) {
  for (size_t i = 0; i < o->componentCount(); ++i) {
    eng::Component* c = o->componentAt(i);
    if (c->type() && c->type()->name == name) return c;
  }
  throw DriverError(o->path() + " has no component " + name);
}

}  // namespace

void Driver::addCoreRequests() {
  addTimeRequests();
  addInputRequests();
  addLookRequests();
  addSessionRequests();
}

// Frames and time: step, advance, set_dt.
void Driver::addTimeRequests() {
  add("step", [this](const json& r) {
    long long n = boundedCount(numberOr(r, "frames", 1), "frames");
    for (long long i = 0; i < n && !quit_; ++i) frame();
    return json{{"frame", eng::Time::frameCount()}};
  });
  add("advance", [this](const json& r) {
    double s = number(r, "seconds");
    if (s < 0 || s > 100000) throw DriverError("\"seconds\" must be from 0 to 100000");
    // The frame time is a float: allow for its rounding, so 0.5 s at 1/60 s
    // is 30 frames and 0.01 s at 0.0001 s is 100.
    const double exact = s / dt_;
    double frames = std::ceil(exact - 1e-6 - exact * 1e-6);
    if (frames > static_cast<double>(kMaxFrames))
      throw DriverError("advancing " + shortNumber(s) + " s at a frame time of " + shortNumber(dt_) + " s runs " +
                        std::to_string(static_cast<long long>(std::min(frames, 9e18))) + " frames; one request runs at most " + std::to_string(kMaxFrames));
    long long n = std::max(0LL, static_cast<long long>(frames));
    if (jittery()) {
      // Frames of random length: as many as the seconds take (at most as
      // many as frames of the longest length would need, and no fewer).
      const double before = eng::Time::realtime();
      long long ran = 0;
      const long long most = std::min(kMaxFrames, static_cast<long long>(std::ceil(s / dtLo_)) + 1);
      while (eng::Time::realtime() - before < s - 1e-6 && ran < most && !quit_) {
        frame();
        ++ran;
      }
      return json{{"frames", ran}, {"frame", eng::Time::frameCount()}};
    }
    for (long long i = 0; i < n && !quit_; ++i) frame();
    return json{{"frames", n}, {"frame", eng::Time::frameCount()}};
  });
  add("set_dt", [this](const json& r) {
    double d = number(r, "dt");
    if (!(d >= kMinDt && d <= kMaxDt))
      throw DriverError("\"dt\" must be from " + shortNumber(kMinDt) + " to " + shortNumber(kMaxDt) + " seconds");
    setDt(static_cast<float>(d));
    return json{{"dt", dt_}};
  });
  // The wall clock (UTC seconds): "utc" sets it (it then runs on with the
  // game's real time), null gives the system clock back; the answer reads it.
  add("clock", [](const json& r) {
    if (r.contains("utc")) {
      if (r["utc"].is_null())
        eng::WallClock::set(std::nullopt);
      else if (r["utc"].is_number_integer())
        eng::WallClock::set(r["utc"].get<int64_t>());
      else
        throw DriverError("\"utc\" must be whole seconds since 1970 (UTC) or null");
    }
    return json{{"utc", eng::WallClock::utcSeconds()}};
  });
}

// The player's input: touch, drag, back.
void Driver::addInputRequests() {
  add("touch", [this](const json& r) {
    std::string phase = text(r, "phase");
    TouchPhase p;
    if (phase == "down")
      p = TouchPhase::Began;
    else if (phase == "move")
      p = TouchPhase::Moved;
    else if (phase == "up")
      p = TouchPhase::Ended;
    else
      throw DriverError("\"phase\" is down, move or up");
    std::string space = r.contains("space") ? text(r, "space") : "screen";
    Vec2 s = point(need(r, "at"), space);
    long long n = boundedCount(numberOr(r, "frames", 1), "frames");  // checked before anything is queued
    engine_.input.pushTouch(p, s);
    for (long long i = 0; i < n; ++i) frame();
    return json{{"screen", {s.x, s.y}}};
  });
  add("drag", [this](const json& r) {
    const json& pts = need(r, "points");
    if (!pts.is_array() || pts.empty()) throw DriverError("\"points\" is a non-empty array of [x, y]");
    if (pts.size() > 100000) throw DriverError("too many points");
    std::string space = r.contains("space") ? text(r, "space") : "screen";
    std::vector<Vec2> screen;
    for (const auto& p : pts) screen.push_back(point(p, space));  // all checked before any is queued
    long long after = boundedCount(numberOr(r, "then", 0), "then");
    engine_.input.pushTouch(TouchPhase::Began, screen.front());
    for (size_t i = 1; i < screen.size(); ++i) engine_.input.pushTouch(TouchPhase::Moved, screen[i]);
    engine_.input.pushTouch(TouchPhase::Ended, screen.back());
    frameUntilInputDone();
    for (long long i = 0; i < after; ++i) frame();
    return json{{"frames", screen.size() + 1}, {"frame", eng::Time::frameCount()}};
  });
  add("back", [this](const json& r) {
    long long n = boundedCount(numberOr(r, "frames", 1), "frames");
    engine_.input.pushBackKey();
    for (long long i = 0; i < std::max(1LL, n); ++i) frame();
    return json::object();
  });
}

// What the game shows: state, find, field.
void Driver::addLookRequests() {
  add("state", [this](const json&) {
    return json{{"scene", engine_.scenes.name()},
                {"sceneIndex", engine_.scenes.index()},
                {"timeScale", eng::Time::timeScale()},
                {"frame", eng::Time::frameCount()},
                {"gameTime", eng::Time::time()},
                {"realTime", eng::Time::realtime()},
                {"dt", dt_},
                {"seed", std::to_string(eng::App::seedValue())},
                {"objects", engine_.world.objectCount()}};
  });
  add("find", [this](const json& r) {
    json list = json::array();
    if (r.contains("path")) {
      if (auto* o = engine_.world.findByPath(text(r, "path"))) list.push_back(describeObject(*o));
    } else if (r.contains("tag")) {
      for (auto* o : engine_.world.findWithTag(text(r, "tag"))) list.push_back(describeObject(*o));
    } else if (r.contains("name")) {
      std::string n = text(r, "name");
      bool all = r.value("inactive", false);
      engine_.world.forEachObject([&](eng::GameObject& o) {
        if (o.name == n && (all || o.activeInHierarchy())) list.push_back(describeObject(o));
      });
    } else {
      for (auto* o : engine_.world.roots()) list.push_back(describeObject(*o));
    }
    return json{{"objects", list}};
  });
  add("field", [this](const json& r) {
    eng::GameObject* o = objectAt(engine_, r);
    eng::Component* c = componentOf(o, text(r, "component"));
    const eng::ComponentType* t = c->type();
    if (r.contains("field")) {
      std::string f = text(r, "field");
      const eng::FieldDesc* d = t->field(f);
      if (!d) throw DriverError(t->name + " has no field " + f);
      return json{{"value", d->read(*c)}, {"kind", d->kind}};
    }
    json all = json::object();
    for (auto& d : t->fields) all[d.name] = d.read(*c);
    return json{{"fields", all}, {"enabled", c->enabled()}};
  });
}

// The run around the game: log, opened, quit, requests.
void Driver::addSessionRequests() {
  add("log", [](const json& r) {
    double from = numberOr(r, "since", 0);
    if (from < 0) throw DriverError("\"since\" must be 0 or more");
    // Any index past the end reads nothing; keep the cast within range.
    auto lines = eng::Log::since(static_cast<size_t>(std::min(from, 1e18)));
    return json{{"lines", lines}, {"next", eng::Log::size()}, {"first", eng::Log::first()}};
  });
  // Addresses opened, texts handed to the share sheet and notices shown, in order.
  add("opened", [](const json&) {
    return json{{"urls", eng::App::openedUrls()}, {"shares", eng::App::sharedTexts()}, {"notices", eng::App::shownNotices()}};
  });
  add("quit", [this](const json&) {
    quit_ = true;
    return json::object();
  });
  add("requests", [this](const json&) {
    json names = json::array();
    for (auto& [k, v] : handlers_) names.push_back(k);
    return json{{"requests", names}};
  });
}

}  // namespace tintrail
