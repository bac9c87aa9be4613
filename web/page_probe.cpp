// The page's window into the running game, for its tests and for whoever
// debugs at the browser console: the automation driver's requests that only
// look (what is on screen, where a button is, the save file), plus where the
// game sits on the canvas. Frames and input come from the browser itself,
// so nothing here steps the game or touches its input.
//
//   JSON.parse(Module.ccall('tintrail_probe', 'string', ['string'], ['{"op":"state"}']))
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <set>
#include <string>

#include "app/driver_requests.h"
#include "driver/driver.h"
#include "engine/render/letterbox.h"

namespace {

const std::set<std::string> kLooking = {"state", "find", "field", "ui", "locate", "save",
                                        "prefs", "sounds", "log", "ads", "opened", "generated", "viewport", "to_screen"};

std::unique_ptr<tintrail::Driver> makeDriver(eng::Engine& engine) {
  auto d = std::make_unique<tintrail::Driver>(engine);
  tintrail::addProgramRequests(*d, [](const std::string&, std::string* err) {
    *err = "the page takes no screenshots: the browser does";
    return false;
  });
  // The 9:16 game area in canvas pixels (origin top-left); game screen
  // points have their origin bottom-left.
  d->add("viewport", [](const tintrail::json&) {
    int w = 1, h = 1;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    eng::Viewport v = eng::letterbox(w, h);
    return tintrail::json{{"canvas", {w, h}}, {"x", v.x}, {"y", v.y}, {"w", v.w}, {"h", v.h}};
  });
  // A world point on the game screen, as "touch" with "space":"world" aims.
  d->add("to_screen", [raw = d.get()](const tintrail::json& r) {
    eng::Vec2 s = raw->point(tintrail::Driver::need(r, "at"), "world");
    return tintrail::json{{"at", {s.x, s.y}}};
  });
  return d;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* tintrail_probe(const char* line) {
  static std::unique_ptr<tintrail::Driver> driver;
  static std::string answer;
  eng::Engine* engine = eng::Engine::current();
  auto req = tintrail::json::parse(line ? line : "", nullptr, false);
  if (!engine) {
    answer = R"({"ok":false,"error":"the game is not running yet"})";
  } else if (!req.is_object() || !req.contains("op") || !req["op"].is_string() ||
             !kLooking.count(req["op"].get<std::string>())) {
    answer = R"({"ok":false,"error":"the page answers only requests that look"})";
  } else {
    if (!driver || &driver->engine() != engine) driver = makeDriver(*engine);
    answer = driver->handle(line);
  }
  return answer.c_str();
}
