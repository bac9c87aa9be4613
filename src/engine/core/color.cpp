#include "engine/core/color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {
struct Named {
  const char* name;
  unsigned rgba;
};
// Lower-case names; matching ignores case, as browsers do.
constexpr Named kNames[] = {
    {"red", 0xFF0000FF},     {"cyan", 0x00FFFFFF},    {"blue", 0x0000FFFF},
    {"darkblue", 0x0000A0FF}, {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF},
    {"yellow", 0xFFFF00FF},  {"lime", 0x00FF00FF},    {"fuchsia", 0xFF00FFFF},
    {"magenta", 0xFF00FFFF}, {"pink", 0xFFC0CBFF},    {"white", 0xFFFFFFFF},
    {"silver", 0xC0C0C0FF},  {"grey", 0x808080FF},    {"gray", 0x808080FF},
    {"black", 0x000000FF},   {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},  {"green", 0x008000FF},   {"olive", 0x808000FF},
    {"navy", 0x000080FF},    {"teal", 0x008080FF},    {"aqua", 0x00FFFFFF},
    {"clear", 0x00000000},   {"transparent", 0x00000000},
};

Color fromRgba(unsigned v) {
  return {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f,
          (v & 0xFF) / 255.f};
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> parseHtmlColor(const std::string& text) {
  if (!text.empty() && text[0] == '#') {
    size_t n = text.size() - 1;
    if (n != 6 && n != 8) return std::nullopt;
    unsigned v = 0;
    for (size_t i = 1; i < text.size(); ++i) {
      int d = hexDigit(text[i]);
      if (d < 0) return std::nullopt;
      v = (v << 4) | static_cast<unsigned>(d);
    }
    if (n == 6) v = (v << 8) | 0xFF;
    return fromRgba(v);
  }
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& n : kNames)
    if (lower == n.name) return fromRgba(n.rgba);
  return std::nullopt;
}

std::string toHtmlColor(const Color& c) {
  auto b = [](float f) { return static_cast<unsigned>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); };
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
  return buf;
}

}  // namespace eng
