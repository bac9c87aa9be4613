// Settings that come with the build (content/settings.json), such as the
// address of the game's own store page.
#pragma once
#include <string>

// The string under `key`, or "" when the file, the key or a string value
// is missing.
std::string settingString(const std::string& key);
