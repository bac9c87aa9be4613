#include "engine/render/screen.h"

namespace eng {

namespace {
int g_width = 540;
int g_height = 960;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::setSize(int w, int h) {
  g_width = w < 1 ? 1 : w;
  g_height = h < 1 ? 1 : h;
}

void Screen::reset() { setSize(540, 960); }

}  // namespace eng
