#include "app/driver_requests.h"

#include <optional>

#include "driver/ads_requests.h"
#include "driver/ui_requests.h"
#include "engine/render/camera.h"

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
}

}  // namespace tintrail
