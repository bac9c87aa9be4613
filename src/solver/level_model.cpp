#include "solver/level_model.h"

#include <cctype>

namespace tintrail::solver {

namespace {
constexpr const char* kNames[kColorCount] = {"Red", "Yellow", "Blue", "Pink", "Brown", "Purple", "White"};
}

const char* colorName(CarColor c) {
  int i = static_cast<int>(c);
  return i >= 0 && i < kColorCount ? kNames[i] : "?";
}

std::string spotSprite(CarColor c) {
  std::string s = std::string("sprites/spots/spot_") + colorName(c) + ".png";
  for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

std::optional<CarColor> colorFromName(std::string_view name) {
  for (int i = 0; i < kColorCount; ++i)
    if (name == kNames[i]) return static_cast<CarColor>(i);
  return std::nullopt;
}

int LevelModel::spotOf(CarColor c) const {
  for (size_t i = 0; i < spots.size(); ++i)
    if (spots[i].color == c) return static_cast<int>(i);
  return -1;
}

int LevelModel::ballOf(CarColor c) const {
  for (size_t i = 0; i < balls.size(); ++i)
    if (balls[i].color == c) return static_cast<int>(i);
  return -1;
}

int LevelModel::switchOf(CarColor c) const {
  for (size_t i = 0; i < switches.size(); ++i)
    if (switches[i].color == c) return static_cast<int>(i);
  return -1;
}

}  // namespace tintrail::solver
