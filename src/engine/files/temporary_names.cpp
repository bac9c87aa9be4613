#include "engine/files/temporary_names.h"

#include <charconv>
#include <string_view>

namespace eng {

namespace {
constexpr std::string_view kInfix = ".tmp-";

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
}  // namespace

std::string temporaryName(const std::string& target, pid_t pid, uint64_t n) {
  return target + std::string(kInfix) + std::to_string(pid) + "-" + std::to_string(n);
}

std::optional<pid_t> temporaryOwner(const std::string& name, const std::string& targetName) {
  std::string_view s(name);
  if (targetName.empty() || s.size() <= targetName.size() + kInfix.size() || !s.starts_with(targetName)) return {};
  s.remove_prefix(targetName.size());
  if (!s.starts_with(kInfix)) return {};
  s.remove_prefix(kInfix.size());
  size_t dash = s.find('-');
  if (dash == std::string_view::npos || !allDigits(s.substr(0, dash)) || !allDigits(s.substr(dash + 1))) return {};
  pid_t pid = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + dash, pid);
  if (ec != std::errc() || ptr != s.data() + dash || pid <= 0) return {};
  return pid;
}

}  // namespace eng
