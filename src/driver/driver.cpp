#include "driver/driver.h"

#include <cmath>

#include "engine/app/application.h"
#include "engine/app/log.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"

namespace tintrail {

using eng::Vec2;

Driver::Driver(eng::Engine& engine) : engine_(engine) { addCoreRequests(); }

void Driver::add(const std::string& op, Handler h) { handlers_[op] = std::move(h); }

const json& Driver::need(const json& req, const char* key) {
  if (!req.contains(key)) throw DriverError(std::string("missing \"") + key + "\"");
  return req[key];
}

double Driver::number(const json& req, const char* key) {
  const json& v = need(req, key);
  if (!v.is_number()) throw DriverError(std::string("\"") + key + "\" must be a number");
  double d = v.get<double>();
  if (!std::isfinite(d)) throw DriverError(std::string("\"") + key + "\" must be finite");
  return d;
}

double Driver::numberOr(const json& req, const char* key, double dflt) {
  return req.contains(key) ? number(req, key) : dflt;
}

std::string Driver::text(const json& req, const char* key) {
  const json& v = need(req, key);
  if (!v.is_string()) throw DriverError(std::string("\"") + key + "\" must be a string");
  return v.get<std::string>();
}

Vec2 Driver::point(const json& p, const std::string& space) {
  if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
    throw DriverError("a point is [x, y]");
  // Read as doubles and checked before they become floats: a float cannot
  // hold 1e300, and screen or world points are never that far out.
  const double x = p[0].get<double>(), y = p[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y)) throw DriverError("a point must be finite");
  if (std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate)
    throw DriverError("a point's coordinates must be within " + std::to_string(static_cast<long long>(kMaxCoordinate)));
  Vec2 v{static_cast<float>(x), static_cast<float>(y)};
  if (space == "screen") return v;
  if (space == "world") {
    if (!worldToScreen) throw DriverError("world coordinates need a camera");
    auto s = worldToScreen(v);
    if (!s) throw DriverError("no main camera in this scene");
    return *s;
  }
  throw DriverError("\"space\" is \"screen\" or \"world\"");
}

void Driver::setDt(float dt) {
  dt_ = dt;
  dtLo_ = dt;
  engine_.scriptFrameTime(dt);
}

void Driver::setDtRange(float lo, float hi, uint64_t seed) {
  setDt(hi);
  dtLo_ = lo;
  dtDraws_ = seed;
}

namespace {
// splitmix64: a draw per frame that is the same on every build.
uint64_t nextDraw(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Driver::frame() {
  float dt = dt_;
  if (dtLo_ < dt_) {
    double u = static_cast<double>(nextDraw(dtDraws_) >> 11) / 9007199254740992.0;  // [0, 1)
    dt = static_cast<float>(dtLo_ + (dt_ - dtLo_) * u);
  }
  engine_.frame(dt);
  if (afterFrame) afterFrame();
  if (eng::App::quitRequested()) quit_ = true;
}

void Driver::frameUntilInputDone(int limit) {
  int n = 0;
  do {
    frame();
  } while (!engine_.input.idle() && ++n < limit);
}

std::string Driver::handle(const std::string& line) {
  json req;
  try {
    req = json::parse(line);
  } catch (const json::parse_error&) {
    return json{{"ok", false}, {"error", "not JSON"}}.dump();
  } catch (const json::exception& e) {  // valid JSON the parser cannot hold, such as 1e999
    return json{{"ok", false}, {"error", std::string("bad request: ") + e.what()}}.dump();
  }
  return call(req).dump(-1, ' ', false, json::error_handler_t::replace);
}

json Driver::call(const json& req) {
  json answer;
  try {
    if (!req.is_object()) throw DriverError("a request is a JSON object");
    std::string op = text(req, "op");
    auto it = handlers_.find(op);
    if (it == handlers_.end()) throw DriverError("unknown request \"" + op + "\"");
    answer = it->second(req);
    if (!answer.is_object()) answer = json::object();
    answer["ok"] = true;
  } catch (const DriverError& e) {
    answer = {{"ok", false}, {"error", e.what()}};
  } catch (const json::exception& e) {
    answer = {{"ok", false}, {"error", std::string("bad request: ") + e.what()}};
  }
  return answer;
}

std::string Driver::answer(const RequestLine& line, size_t maxLine) {
  if (line.tooLong)
    return json{{"ok", false}, {"error", "line longer than " + std::to_string(maxLine) + " bytes"}}.dump();
  if (line.text.find_first_not_of(" \t\r") == std::string::npos) return "";  // a blank line asks nothing
  return handle(line.text);
}

void Driver::serve(std::istream& in, std::ostream& out, size_t maxLine) {
  LineReader reader(in, maxLine);
  while (!quit_) {
    std::optional<RequestLine> line = reader.next();
    if (!line) break;
    std::string a = answer(*line, maxLine);
    if (!a.empty()) out << a << "\n";
    out.flush();
  }
  out.flush();
}

json describeObject(const eng::GameObject& o, bool withChildren) {
  eng::Vec3 p = o.position();
  json j{{"path", o.path()},
         {"name", o.name},
         {"tag", o.tag},
         {"active", o.activeSelf()},
         {"activeInHierarchy", o.activeInHierarchy()},
         {"position", {p.x, p.y, p.z}}};
  // A drawn sprite's box on screen: [x, y, w, h], viewport pixels, as the ui's rectangles.
  const auto* sprite = o.getComponent<eng::SpriteRenderer>();
  if (const eng::Camera* camera = eng::Camera::main(); sprite && sprite->sprite && camera) {
    eng::Bounds b = sprite->bounds();
    eng::Vec3 lo = camera->worldToScreen(eng::Vec3(b.center - b.extents));
    eng::Vec3 hi = camera->worldToScreen(eng::Vec3(b.center + b.extents));
    j["rect"] = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  json comps = json::array();
  for (size_t i = 0; i < o.componentCount(); ++i)
    if (auto* t = o.componentAt(i)->type()) comps.push_back(t->name);
  j["components"] = comps;
  if (withChildren) {
    json kids = json::array();
    for (size_t i = 0; i < o.childCount(); ++i) kids.push_back(o.child(i)->name);
    j["children"] = kids;
  }
  return j;
}

}  // namespace tintrail
