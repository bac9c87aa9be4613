#include "driver/ads_requests.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/google_admob_controller.h"
#include "platform/ads/ads_module.h"

namespace tintrail {

namespace {

ads::AdsModule& adsModule() {
  ads::AdsModule* m = ads::AdsModule::current();
  if (!m) throw DriverError("no ads SDK in this run");
  return *m;
}

json rect(const ads::ScreenRect& r) { return json::array({r.x, r.y, r.w, r.h}); }

json describeRequest(const ads::RequestInfo& r) {
  return {{"adId", r.adId},
          {"format", ads::formatName(r.format)},
          {"unitId", r.unitId},
          {"testDevices", r.request.testDevices},
          {"keywords", r.request.keywords},
          {"childDirected", ads::childDirectedName(r.request.childDirected)},
          {"extras", r.request.extras},
          {"frame", r.frame}};
}

json describeAds(const ads::SdkState& s) {
  json ads = json::array();
  for (const ads::AdInfo& a : s.ads)
    ads.push_back({{"id", a.id},
                   {"format", ads::formatName(a.format)},
                   {"unitId", a.unitId},
                   {"status", ads::statusName(a.status)},
                   {"hidden", a.hidden},
                   {"error", a.error}});
  return ads;
}

json describeBanners(const ads::SdkState& s, const ads::AdsScreen& screen) {
  json banners = json::array();
  for (const ads::AdInfo& a : s.ads) {
    if (a.format != ads::AdFormat::Banner) continue;
    bool box = a.size.kind == ads::AdSize::Fixed && a.size.height > 100;
    json b{{"id", a.id},
           {"shape", box ? "box" : "strip"},
           {"position", a.position == ads::AdPosition::Top ? "top" : "bottom"},
           {"status", ads::statusName(a.status)},
           {"hidden", a.hidden},
           {"displayed", false}};
    for (const ads::BannerOnScreen& on : screen.banners)
      if (on.adId == a.id) {
        b["displayed"] = true;
        b["rect"] = rect(on.rect);
        b["art"] = on.art;
      }
    banners.push_back(b);
  }
  return banners;
}

json describeShowing(const ads::AdsScreen& screen) {
  if (!screen.fullScreen) return nullptr;
  const ads::FullScreenOnScreen& f = *screen.fullScreen;
  return {{"id", f.adId},
          {"format", ads::formatName(f.format)},
          {"secondsLeft", f.secondsLeft},
          {"rewardEarned", f.rewardEarned},
          {"closeVisible", f.closeVisible},
          {"closeButton", rect(f.closeButton)},
          {"title", f.title},
          {"caption", f.caption}};
}

json describeController() {
  GoogleAdMobController* c = GoogleAdMobController::Instance();
  if (!c) return nullptr;
  return {{"path", c->gameObject() ? c->gameObject()->path() : ""},
          {"CheckReward", c->CheckReward},
          {"rewardcoins", c->rewardcoins},
          {"isBox", c->isBox},
          {"bannerId", c->bannerId()},
          {"interstitialId", c->interstitialId()},
          {"rewardedId", c->rewardedId()},
          {"rewardedInterstitialId", c->rewardedInterstitialId()}};
}

// The parts of the "ads" answer, in the order they are listed.
const std::vector<std::string>& partNames() {
  static const std::vector<std::string> names{"frame",    "initialised", "initCalls", "iosAppPauseOnBackground",
                                              "configuration", "ads",   "requests",  "banners",
                                              "showing",  "behaviour",   "controller", "queued"};
  return names;
}

json describePart(ads::AdsModule& m, const std::string& part, const ads::AdsScreen& screen) {
  const ads::SdkState& s = m.sdk().state();
  if (part == "frame") return s.frame;
  if (part == "initialised") return s.initialised;
  if (part == "initCalls") return s.initCalls;
  if (part == "iosAppPauseOnBackground") return s.iosAppPauseOnBackground;
  if (part == "configuration")
    return {{"set", s.configured},
            {"childDirected", ads::childDirectedName(s.configuration.tagForChildDirectedTreatment)},
            {"testDevices", s.configuration.testDeviceIds},
            {"rejectedTestDevices", s.rejectedTestDevices}};
  if (part == "ads") return describeAds(s);
  if (part == "requests") {
    json requests = json::array();
    for (const ads::RequestInfo& r : s.requests) requests.push_back(describeRequest(r));
    return requests;
  }
  if (part == "banners") return describeBanners(s, screen);
  if (part == "showing") return describeShowing(screen);
  if (part == "behaviour") return s.behaviour.toJson();
  if (part == "controller") return describeController();
  return m.sdk().queued();
}

// The whole state, or with "only": [names] just those parts (a cheap look,
// e.g. at the full-screen ad alone).
json describeState(ads::AdsModule& m, const json& req = json::object()) {
  std::vector<std::string> parts = partNames();
  if (req.contains("only")) {
    const json& only = req["only"];
    if (!only.is_array()) throw DriverError("\"only\" is an array of part names");
    parts.clear();
    for (const json& p : only) {
      auto& all = partNames();
      if (!p.is_string() || std::find(all.begin(), all.end(), p.get<std::string>()) == all.end())
        throw DriverError("\"only\" names parts of the ads state: frame, initialised, initCalls, "
                          "iosAppPauseOnBackground, configuration, ads, requests, banners, showing, behaviour, "
                          "controller, queued");
      parts.push_back(p.get<std::string>());
    }
  }
  ads::AdsScreen screen = m.screen();
  json out = json::object();
  for (const std::string& p : parts) out[p] = describePart(m, p, screen);
  return out;
}

}  // namespace

void addAdsRequests(Driver& d) {
  d.add("ads", [](const json& req) { return describeState(adsModule(), req); });
  // {"op": "ads_set", "fillRate": 0, "loadLatencyFrames": 10, "failures": {"noFill": true}}
  // Takes effect from the next frame.
  d.add("ads_set", [](const json& req) {
    ads::AdsModule& m = adsModule();
    json changes = req;
    changes.erase("op");
    ads::AdsBehaviour b = m.sdk().state().behaviour;
    try {
      b.merge(changes);
    } catch (const std::invalid_argument& e) {
      throw DriverError(e.what());
    }
    m.sdk().setBehaviour(b);
    return json{{"behaviour", b.toJson()}};
  });
  // {"op": "ads_finish", "watched": true}: the player watches the showing ad
  // to the end (a rewarded one pays) or closes it early (no reward). Runs one
  // frame, in which the SDK reports and the game receives the events.
  d.add("ads_finish", [&d](const json& req) {
    ads::AdsModule& m = adsModule();
    const json& w = Driver::need(req, "watched");
    if (!w.is_boolean()) throw DriverError("\"watched\" must be true or false");
    if (!m.sdk().state().showing) throw DriverError("no full-screen ad is showing");
    m.sdk().finishShowing(w.get<bool>());
    d.frame();
    return describeState(m);
  });
}

}  // namespace tintrail
