// Driver requests about what the player sees and does on screen: the UI,
// pressing buttons through real touches, sounds, screenshots; and the
// stored state: the decoded save file and the preferences.
#pragma once
#include <functional>
#include <string>

#include "driver/driver.h"

namespace tintrail {

// `screenshot(path, &error)` draws the current frame into a PNG file.
void addScreenRequests(Driver& d, std::function<bool(const std::string&, std::string*)> screenshot);
void addStoreRequests(Driver& d);

}  // namespace tintrail
