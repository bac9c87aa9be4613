// Automation driver: one JSON request per line in, one JSON answer per line
// out. Tests, the level bot and tools play the game through it exactly as a
// player would (touches go into the same input queue the window fills).
// Requests are looked up in a table; later subsystems add their own.
#pragma once
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "driver/line_reader.h"
#include "engine/loop/engine.h"

namespace tintrail {

using json = nlohmann::json;

// A request that cannot be served: becomes {"ok":false,"error":...}.
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Driver {
 public:
  using Handler = std::function<json(const json& request)>;

  explicit Driver(eng::Engine& engine);

  // The frame time a run may use (set_dt, --dt), in seconds: below the
  // lower bound a float step is no longer a sane time step.
  static constexpr double kMinDt = 1e-4;
  static constexpr double kMaxDt = 1.0;
  // The most frames one request may run (about 4.6 hours of game time at
  // 1/60 s), so every request answers in reasonable time.
  static constexpr long long kMaxFrames = 1'000'000;
  // The largest coordinate a point may have (screen pixels or world units).
  static constexpr double kMaxCoordinate = 1e7;

  // Adds or replaces the handler of request "op".
  void add(const std::string& op, Handler h);
  // Answers one line (never throws).
  std::string handle(const std::string& line);
  // The same for a request already parsed, answered as JSON (in-process
  // clients such as the level bot skip the text round trip).
  json call(const json& request);
  // Reads requests until end of input or a quit; lines over maxLine bytes
  // are refused without being kept whole.
  void serve(std::istream& in, std::ostream& out, size_t maxLine = LineReader::kMaxLine);
  // The answer line to one request line: a refusal for a line that was too
  // long, nothing ("") for a blank one.
  std::string answer(const RequestLine& line, size_t maxLine = LineReader::kMaxLine);

  // Runs one frame (and whatever the render hook draws).
  void frame();
  // Runs frames until the input queue is empty (at least one).
  void frameUntilInputDone(int limit = 100000);

  eng::Engine& engine() { return engine_; }
  float dt() const { return dt_; }
  void setDt(float dt);
  // From now on every frame lasts a time drawn at random from [lo, hi]
  // seconds (a jittery display), repeatable from `seed`; setDt ends it.
  void setDtRange(float lo, float hi, uint64_t seed);
  bool quitting() const { return quit_; }
  bool jittery() const { return dtLo_ < dt_; }

  // Hooks filled by the program (drawing, coordinate conversion).
  std::function<void()> afterFrame;                                   // e.g. render
  std::function<std::optional<eng::Vec2>(eng::Vec2 world)> worldToScreen;

  // Request helpers for handlers.
  static const json& need(const json& req, const char* key);
  static double number(const json& req, const char* key);
  static double numberOr(const json& req, const char* key, double dflt);
  static std::string text(const json& req, const char* key);
  eng::Vec2 point(const json& p, const std::string& space);

 private:
  void addCoreRequests();  // the four groups below
  void addTimeRequests();
  void addInputRequests();
  void addLookRequests();
  void addSessionRequests();
  eng::Engine& engine_;
  std::map<std::string, Handler> handlers_;
  float dt_ = 1.f / 60.f;
  float dtLo_ = 0.f;  // with dtLo_ < dt_: each frame's time drawn from [dtLo_, dt_]
  uint64_t dtDraws_ = 0;
  bool quit_ = false;
};

// Describes an object for answers: path, name, tag, active, position, children.
json describeObject(const eng::GameObject& o, bool withChildren = true);

}  // namespace tintrail
