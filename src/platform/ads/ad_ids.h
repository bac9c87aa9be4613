// Checks on the identifiers a game hands the ads SDK. Each check returns an
// empty text when the value is well formed, otherwise the reason, which the
// SDK reports as the load's error text instead of failing in some other way.
#pragma once
#include <string>

namespace ads {

// "ca-app-pub-" + 16-digit publisher number + "/" + 10-digit unit number
// (38 characters).
std::string checkAdUnitId(const std::string& id);
// 32 upper-case hexadecimal characters, or the emulator's name "SIMULATOR".
std::string checkTestDeviceId(const std::string& id);
// 1 to 64 characters of lower-case letters, digits, spaces, '-' and '_'.
std::string checkKeyword(const std::string& keyword);

}  // namespace ads
