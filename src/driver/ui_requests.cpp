#include "driver/ui_requests.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree.h"
#include "engine/ui/ui_module.h"
#include "engine/render/screen.h"
#include "platform/ads/ads_module.h"
#include "engine/files/bounded_read.h"
#include "progress/print_save.h"
#include "progress/progress_codec.h"
#include "progress/progress_file.h"
#include "progress/save_codec.h"
#include "progress/save_system.h"

namespace tintrail {

using eng::Button;
using eng::GameObject;

namespace {

json bindingsOf(const Button& b) {
  json list = json::array();
  for (auto& x : b.onClick.bindings) list.push_back(x.describe());
  return list;
}

bool bindingMatches(const Button& b, const json& req) {
  std::string comp = Driver::text(req, "component");
  std::string op = Driver::text(req, "operation");
  for (auto& x : b.onClick.bindings) {
    if (!x.component || !x.op || x.component->name != comp || x.op->name != op) continue;
    if (req.contains("arg")) {
      if (!req["arg"].is_number_integer()) throw DriverError("\"arg\" must be an integer");
      // Compared as a whole number: 4294967303 is not 7.
      const json& arg = req["arg"];
      if (!x.hasArg || (arg.is_number_unsigned() && arg.get<unsigned long long>() > INT64_MAX) ||
          arg.get<long long>() != static_cast<long long>(x.arg))
        continue;
    }
    return true;
  }
  return false;
}

// Every button of the world (active or not), in hierarchy order.
std::vector<Button*> allButtons(eng::World& w) {
  std::vector<Button*> out;
  w.forEachObject([&](GameObject& o) {
    if (auto* b = o.getComponent<Button>()) out.push_back(b);
  });
  return out;
}

// A node's rectangle on screen: [x, y, w, h], viewport pixels, origin
// bottom-left, y up (as "at" of a press).
json rectOf(const eng::UiNode& n) {
  eng::Vec2 lo = n.frame.screenMin(), hi = n.frame.screenMax();
  return json::array({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

// Where a text's glyphs land: its laid-out extent placed in its rectangle
// as it is drawn (aligned across, centred down), with the size it is drawn
// at, in the same pixels as rectOf.
json drawnText(const eng::Text& t, const eng::UiNode& n) {
  eng::Vec2 lo = n.frame.screenMin(), hi = n.frame.screenMax();
  eng::TextLayout l = eng::layoutText(t, hi - lo, n.frame.scale);
  float x = t.alignment == eng::TextAlign::Left    ? lo.x
            : t.alignment == eng::TextAlign::Right ? hi.x - l.extent.x
                                                   : (lo.x + hi.x - l.extent.x) * 0.5f;
  float y = (lo.y + hi.y - l.extent.y) * 0.5f;
  return {{"drawn", json::array({x, y, l.extent.x, l.extent.y})}, {"fontPx", l.px}, {"lines", l.lines}};
}

// What of the ads covers any part of a UI frame ("" for nothing): a tap can
// land anywhere on a button, and one that lands on an ad is the ad's.
std::string coveringAd(const eng::UiFrame& frame) {
  ads::AdsModule* m = ads::AdsModule::current();
  if (!m) return "";
  ads::AdsScreen s = m->screen();
  if (s.fullScreen || m->ownsInput()) return "the full-screen ad";
  float h = static_cast<float>(eng::Screen::height());
  eng::Vec2 lo = frame.screenMin(), hi = frame.screenMax();
  for (const ads::BannerOnScreen& b : s.banners) {
    // Banner rectangles are y down.
    float top = h - (b.rect.y + b.rect.h), bottom = h - b.rect.y;
    if (lo.x < b.rect.x + b.rect.w && hi.x > b.rect.x && lo.y < bottom && hi.y > top) return "the banner";
  }
  return "";
}

struct Located {
  std::string path;
  eng::Vec2 centre;
};

// The one button a request names (by path, or by the operation it is bound
// to), as the player sees it now; errors say why it cannot be pressed.
Located locateButton(eng::World& world, const json& req) {
  std::vector<Button*> matches;
  for (Button* b : allButtons(world)) {
    if (req.contains("path")) {
      if (b->gameObject()->path() == Driver::text(req, "path")) matches.push_back(b);
    } else if (bindingMatches(*b, req)) {
      matches.push_back(b);
    }
  }
  if (matches.empty()) throw DriverError("no button matches");
  // Of those that match, the player can only press what is on screen.
  auto nodes = eng::collectUi(world);
  std::vector<std::pair<Button*, const eng::UiNode*>> visible;
  for (Button* b : matches)
    for (const auto& n : nodes)
      if (n.object == b->gameObject() && n.alpha > 0.f) visible.emplace_back(b, &n);
  if (visible.empty()) throw DriverError("the button is hidden: " + matches.front()->gameObject()->path());
  if (visible.size() > 1) throw DriverError("several buttons match; give a path");
  auto [button, node] = visible.front();
  if (!button->interactable) throw DriverError("the button is not clickable: " + button->gameObject()->path());
  eng::Vec2 centre = node->frame.screenBounds().center;
  if (!node->clip.contains(centre)) throw DriverError("the button is scrolled out of view");
  // What the ads show lies over the whole UI.
  if (std::string ad = coveringAd(node->frame); !ad.empty()) throw DriverError("the button is covered by " + ad);
  eng::UiHit hit = eng::uiHitTest(world, centre);
  if (hit.button != button)
    throw DriverError("the button is covered by " + (hit.object ? hit.object->path() : std::string("nothing")));
  return {button->gameObject()->path(), centre};
}

}  // namespace

void addScreenRequests(Driver& d, std::function<bool(const std::string&, std::string*)> screenshot) {
  eng::Engine& e = d.engine();

  d.add("ui", [&e](const json&) {
    json texts = json::array(), images = json::array(), panels = json::array(), buttons = json::array();
    for (const auto& n : eng::collectUi(e.world)) {
      GameObject* o = n.object;
      if (auto* t = o->getComponent<eng::Text>())
      {
        json j{{"path", o->path()}, {"text", t->text}, {"alpha", n.alpha}, {"rect", rectOf(n)}};
        j.update(drawnText(*t, n));
        texts.push_back(j);
      }
      if (auto* i = o->getComponent<eng::Image>())
        images.push_back(
            {{"path", o->path()}, {"fillAmount", i->fillAmount()}, {"alpha", n.alpha}, {"rect", rectOf(n)}});
      if (auto* b = o->getComponent<Button>())
      {
        json j{{"path", o->path()},
               {"clickable", b->interactable},
               {"bindings", bindingsOf(*b)},
               {"alpha", n.alpha},
               {"rect", rectOf(n)}};
        // Inside a scroll view: the part of the screen it is seen through.
        if (n.clip.on)
          j["clip"] = json::array({n.clip.min.x, n.clip.min.y, n.clip.max.x - n.clip.min.x, n.clip.max.y - n.clip.min.y});
        buttons.push_back(j);
      }
    }
    // Panels: every object with a group alpha, shown or hidden.
    e.world.forEachObject([&](GameObject& o) {
      if (auto* g = o.getComponent<eng::CanvasGroup>())
        panels.push_back({{"path", o.path()}, {"active", o.activeInHierarchy()}, {"alpha", g->alpha}});
    });
    return json{{"texts", texts}, {"images", images}, {"panels", panels}, {"buttons", buttons}};
  });

  // Where the player would touch to press a button; "press" touches there.
  d.add("locate", [&e](const json& req) {
    Located at = locateButton(e.world, req);
    return json{{"path", at.path}, {"at", {at.centre.x, at.centre.y}}};
  });

  d.add("press", [&d, &e](const json& req) {
    Located at = locateButton(e.world, req);
    eng::UiModule* uiModule = eng::UiModule::current();
    if (!uiModule) throw DriverError("this run has no UI to press");
    std::uint64_t before = uiModule->ui().clicks();
    e.input.pushTouch(eng::TouchPhase::Began, at.centre);
    e.input.pushTouch(eng::TouchPhase::Ended, at.centre);
    d.frameUntilInputDone();
    // A button that moved, shrank or went while the finger was down (a
    // panel still popping in) is not clicked: that is no press.
    const eng::UiSystem& ui = uiModule->ui();
    if (ui.clicks() == before || ui.lastClicked() != at.path)
      throw DriverError("the touch at " + json::array({std::lround(at.centre.x), std::lround(at.centre.y)}).dump() +
                        " did not click " + at.path + (ui.clicks() == before ? "" : " but " + ui.lastClicked()) +
                        "; its frames ran");
    return json{{"pressed", at.path}, {"at", {at.centre.x, at.centre.y}}};
  });

  d.add("sounds", [](const json&) {
    json list = json::array();
    if (auto* a = eng::AudioSystem::current())
      for (auto* s : a->playing())
        list.push_back({{"path", s->gameObject()->path()}, {"clip", s->clip ? s->clip->path : ""}, {"loop", s->loop}});
    return json{{"playing", list}, {"masterVolume", eng::AudioListener::volume()}};
  });

  d.add("screenshot", [screenshot](const json& req) {
    std::string path = Driver::text(req, "path");
    std::string err;
    if (!screenshot) throw DriverError("this run cannot draw");
    if (!screenshot(path, &err)) throw DriverError("screenshot failed: " + err);
    return json{{"path", path}};
  });
}

void addStoreRequests(Driver& d) {
  d.add("save", [](const json&) {
    // Read back from the file through the save reader, not from any
    // component's copy.
    SaveDecodeResult r = readSaveFile(SaveSystem::SavePath());
    if (!r.record) throw DriverError("no readable save file: " + r.reason);
    return json{{"record", json::parse(saveRecordJson(*r.record))}};
  });
  // Sets counters of the record in the save file, as a player who got that
  // far would have them; scenes read it when they next load it.
  d.add("save_set", [](const json& req) {
    if (!req.contains("record") || !req["record"].is_object()) throw DriverError("save_set needs a \"record\" object");
    Player p;
    p.LoadPLayer();
    const std::pair<const char*, int32_t Player::*> fields[] = {
        {"coins", &Player::coins},           {"current_level", &Player::current_level},
        {"temp_level", &Player::temp_level}, {"currentPlayer", &Player::currentPlayer},
        {"levelspassed", &Player::levelspassed}, {"rateus", &Player::rateus}};
    for (auto& item : req["record"].items()) {
      const std::string key = item.key();
      const json& value = item.value();
      auto f = std::find_if(std::begin(fields), std::end(fields), [&](auto& x) { return key == x.first; });
      if (f == std::end(fields)) throw DriverError("save_set: no counter \"" + key + "\" in the record");
      if (!value.is_number_integer()) throw DriverError("save_set: \"" + key + "\" must be an integer");
      int64_t v = value.get<int64_t>();
      if (v < INT32_MIN || v > INT32_MAX) throw DriverError("save_set: \"" + key + "\" is out of range");
      p.*(f->second) = static_cast<int32_t>(v);
    }
    SaveSystem::SavePlayer(p);
    SaveDecodeResult r = readSaveFile(SaveSystem::SavePath());
    if (!r.record) throw DriverError("the save file did not read back: " + r.reason);
    return json{{"record", json::parse(saveRecordJson(*r.record))}};
  });
  d.add("progress", [](const json&) {
    // The progress book as the file holds it (not the game's memory).
    eng::ReadResult file = eng::readFileBounded(ProgressFile::Path(), ProgressFile::kMaxFileBytes);
    if (!file.ok()) throw DriverError("no readable progress book: " + file.reason);
    ProgressDecodeResult r = decodeProgress(file.bytes);
    if (!r.record) throw DriverError("no readable progress book: " + r.reason);
    std::vector<uint8_t> bytes = encodeProgress(*r.record);
    return json{{"book", json::parse(bytes.begin(), bytes.end())}, {"unsaved", ProgressFile::Unsaved()}};
  });
  d.add("prefs", [](const json&) {
    json all = json::object();
    for (auto& [k, v] : eng::Prefs::all()) all[k] = v;
    return json{{"prefs", all}};
  });
}

}  // namespace tintrail
