// The automation driver's requests the program adds to the driver's own:
// world coordinates through the main camera, screenshots, the save file and
// prefs, the ads. The same for the headless and the window backend; only
// how a screenshot is taken differs.
#pragma once
#include <functional>
#include <string>

#include "driver/driver.h"

namespace tintrail {

// `screenshot(path, &error)` draws the current frame and writes it as a PNG.
void addProgramRequests(Driver& driver, std::function<bool(const std::string&, std::string*)> screenshot);
// "generated" (the generated level on show) and "link" (a page address's
// level code, as the browser opens it); part of addProgramRequests.
void addGeneratedRequests(Driver& driver);

}  // namespace tintrail
