// The one rule for an address the program hands to the system opener: a
// plain https address of printable ASCII without spaces or quotes, at most
// 2048 characters. Nothing else (file://, other schemes, text an opener
// could read as a second argument or an option) is ever opened.
#pragma once
#include <string>

namespace eng {

bool isOpenableAddress(const std::string& url);

}  // namespace eng
