#include "platform/share/share_sheet.h"

#include "engine/app/application.h"

namespace platform {

void OpenShareSheet(const std::string& text) { eng::App::shareText(text); }

}  // namespace platform
