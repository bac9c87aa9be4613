#include "app/driver_requests.h"

#include <optional>

#include "driver/ads_requests.h"
#include "driver/ui_requests.h"
#include "app/level_link.h"
#include "engine/app/application.h"
#include "engine/render/camera.h"
#include "level_ui/generated_play.h"

namespace tintrail {

void addProgramRequests(Driver& driver, std::function<bool(const std::string&, std::string*)> screenshot) {
  driver.worldToScreen = [](eng::Vec2 w) -> std::optional<eng::Vec2> {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return std::nullopt;
    return cam->worldToScreen(eng::Vec3(w.x, w.y, 0)).xy();
  };
  addScreenRequests(driver, std::move(screenshot));
  addStoreRequests(driver);
  addAdsRequests(driver);
  addGeneratedRequests(driver);
}

void addGeneratedRequests(Driver& driver) {
  // The generated level on show: its code and label, whether it is of the
  // endless run, and whether the level that follows is made already.
  driver.add("generated", [](const json&) {
    const level_ui::GeneratedPlay& play = level_ui::GeneratedPlay::instance();
    if (!play.active()) return json{{"active", false}};
    return json{{"active", true},          {"code", play.current().code}, {"label", play.label()},
                {"endless", play.endless()}, {"aheadReady", play.aheadReady()}, {"share", play.shareText()},
                {"lastMakeMs", play.lastMakeMs()}};
  });
  // What a link to the page with `fragment` after '#' does (the browser
  // does this when its address changes); notices shown so far.
  driver.add("link", [](const json& r) {
    const json& f = Driver::need(r, "fragment");
    if (!f.is_string()) throw DriverError("fragment: expected a string");
    const bool opened = openLevelLink(f.get<std::string>());
    return json{{"opened", opened}, {"notices", eng::App::shownNotices()}};
  });
}

}  // namespace tintrail
