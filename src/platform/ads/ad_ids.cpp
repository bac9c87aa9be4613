#include "platform/ads/ad_ids.h"

namespace ads {

namespace {

constexpr const char* kPrefix = "ca-app-pub-";
constexpr size_t kPrefixLen = 11, kPublisherDigits = 16, kUnitDigits = 10;

bool allDigits(const std::string& s, size_t from, size_t n) {
  for (size_t i = from; i < from + n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Keeps error texts short and printable whatever the game passed in.
std::string shown(const std::string& s) {
  std::string out;
  for (char c : s.substr(0, 48)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  return s.size() > 48 ? out + "..." : out;
}

}  // namespace

std::string checkAdUnitId(const std::string& id) {
  const size_t want = kPrefixLen + kPublisherDigits + 1 + kUnitDigits;
  if (id.size() != want || id.compare(0, kPrefixLen, kPrefix) != 0 || !allDigits(id, kPrefixLen, kPublisherDigits) ||
      id[kPrefixLen + kPublisherDigits] != '/' || !allDigits(id, kPrefixLen + kPublisherDigits + 1, kUnitDigits))
    return "Invalid ad unit id \"" + shown(id) + "\": expected ca-app-pub-<16 digits>/<10 digits>";
  return {};
}

std::string checkTestDeviceId(const std::string& id) {
  if (id == "SIMULATOR") return {};
  bool ok = id.size() == 32;
  for (char c : id) ok = ok && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
  if (!ok) return "Invalid test device id \"" + shown(id) + "\": expected 32 upper-case hexadecimal characters";
  return {};
}

std::string checkKeyword(const std::string& keyword) {
  bool ok = !keyword.empty() && keyword.size() <= 64;
  for (char c : keyword)
    ok = ok && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_');
  if (!ok) return "Invalid keyword \"" + shown(keyword) + "\": expected 1 to 64 lower-case letters or digits";
  return {};
}

}  // namespace ads
