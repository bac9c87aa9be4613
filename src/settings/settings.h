// Settings that come with the build, read from content/settings.json:
//   {"storePageUrl": "https://..."}
// Read afresh at each use (they are asked for rarely) from the content
// folder of the running engine.
#pragma once
#include <string>

namespace tintrail {

// The game's own page in the app store, or "" (with one log line) when the
// setting is missing or is not a plain https address. Only such an address
// is handed to the system opener, so a changed file cannot make it run
// anything else.
std::string storePageUrl();

// The check used above, exposed for tests.
bool isPlainHttpsUrl(const std::string& url);

}  // namespace tintrail
