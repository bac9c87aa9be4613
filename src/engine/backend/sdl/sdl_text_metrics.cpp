#include "engine/backend/sdl/sdl_text_metrics.h"

#include <algorithm>

#include "engine/backend/sdl/text_cache.h"

namespace eng {

namespace {
constexpr int kMaxPx = 1024;  // as the text cache draws
}

SdlTextMetrics::SdlTextMetrics() {
  // TTF_Init counts its callers; paired with TTF_Quit below.
  if (TTF_Init() != 0) return;
  ready_ = true;
  if (!font(32)) {
    TTF_Quit();
    ready_ = false;
  }
}

SdlTextMetrics::~SdlTextMetrics() {
  fonts_->closeAll();
  if (ready_) TTF_Quit();
}

TTF_Font* SdlTextMetrics::font(int px) const {
  px = std::clamp(px, 1, kMaxPx);
  return fonts_->get(TextCache::kDefaultFont, px);
}

float SdlTextMetrics::lineWidth(const std::string& line, int px) const {
  TTF_Font* f = ready_ ? font(px) : nullptr;
  int w = 0, h = 0;
  if (!f || line.empty() || TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return 0.f;
  return static_cast<float>(w);
}

float SdlTextMetrics::lineHeight(int px) const {
  TTF_Font* f = ready_ ? font(px) : nullptr;
  return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(px) * 1.17f;
}

}  // namespace eng
