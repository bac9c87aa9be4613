#include "engine/app/address.h"

namespace eng {

namespace {
constexpr size_t kMaxAddressLength = 2048;
}

bool isOpenableAddress(const std::string& url) {
  const std::string scheme = "https://";
  if (url.size() <= scheme.size() || url.size() > kMaxAddressLength || url.compare(0, scheme.size(), scheme) != 0)
    return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
  return url[scheme.size()] != '/' && url[scheme.size()] != '-';
}

}  // namespace eng
