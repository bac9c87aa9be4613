// A link to the game with a level code after '#' (the browser page's
// address, tintrail.html#CODE): opens that generated level in the level
// scene, from whatever scene is on show. A fragment that is no good code
// gets the code reader's message as a notice, and the game goes on where
// it was. An empty fragment does nothing.
#pragma once
#include <string>

namespace tintrail {

// True when the level was opened.
bool openLevelLink(const std::string& fragment);

}  // namespace tintrail
