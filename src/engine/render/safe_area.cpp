#include "engine/render/safe_area.h"

#include <algorithm>

namespace eng {

namespace {
SafeInsets g_insets;
}

SafeInsets SafeArea::insets() { return g_insets; }

void SafeArea::set(SafeInsets i) {
  g_insets = {std::max(i.top, 0), std::max(i.right, 0), std::max(i.bottom, 0), std::max(i.left, 0)};
}

}  // namespace eng
