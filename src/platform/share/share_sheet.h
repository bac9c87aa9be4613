// The game's share sheet: hands a text to whatever the platform offers for
// sharing. Phones open their system sheet; the desktop window copies the
// text to the clipboard with a short notice; headless runs only record it
// (eng::App::sharedTexts, the driver's "opened" request).
#pragma once
#include <string>

namespace platform {

void OpenShareSheet(const std::string& text);

}  // namespace platform
