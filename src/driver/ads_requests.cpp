#include "driver/ads_requests.h"

#include <stdexcept>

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

json describeState(ads::AdsModule& m) {
  ads::SdkState s = m.sdk().state();
  ads::AdsScreen screen = m.screen();
  json ads = json::array();
  for (const ads::AdInfo& a : s.ads)
    ads.push_back({{"id", a.id},
                   {"format", ads::formatName(a.format)},
                   {"unitId", a.unitId},
                   {"status", ads::statusName(a.status)},
                   {"hidden", a.hidden},
                   {"error", a.error}});
  json requests = json::array();
  for (const ads::RequestInfo& r : s.requests) requests.push_back(describeRequest(r));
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
  json showing = nullptr;
  if (screen.fullScreen) {
    const ads::FullScreenOnScreen& f = *screen.fullScreen;
    showing = {{"id", f.adId},
               {"format", ads::formatName(f.format)},
               {"secondsLeft", f.secondsLeft},
               {"rewardEarned", f.rewardEarned},
               {"closeVisible", f.closeVisible},
               {"closeButton", rect(f.closeButton)},
               {"title", f.title},
               {"caption", f.caption}};
  }
  json controller = nullptr;
  if (GoogleAdMobController* c = GoogleAdMobController::Instance())
    controller = {{"path", c->gameObject() ? c->gameObject()->path() : ""},
                  {"CheckReward", c->CheckReward},
                  {"rewardcoins", c->rewardcoins},
                  {"isBox", c->isBox},
                  {"bannerId", c->bannerId()},
                  {"interstitialId", c->interstitialId()},
                  {"rewardedId", c->rewardedId()},
                  {"rewardedInterstitialId", c->rewardedInterstitialId()}};
  return {{"frame", s.frame},
          {"initialised", s.initialised},
          {"initCalls", s.initCalls},
          {"iosAppPauseOnBackground", s.iosAppPauseOnBackground},
          {"configuration",
           {{"set", s.configured},
            {"childDirected", ads::childDirectedName(s.configuration.tagForChildDirectedTreatment)},
            {"testDevices", s.configuration.testDeviceIds},
            {"rejectedTestDevices", s.rejectedTestDevices}}},
          {"ads", ads},
          {"requests", requests},
          {"banners", banners},
          {"showing", showing},
          {"behaviour", s.behaviour.toJson()},
          {"controller", controller},
          {"queued", m.sdk().queued()}};
}

}  // namespace

void addAdsRequests(Driver& d) {
  d.add("ads", [](const json&) { return describeState(adsModule()); });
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
