// The metrics of the fonts the SDL renderer draws with (SDL_ttf), for the
// UI's text layout: install one for the run with TextMetrics::setCurrent.
// Sizes are measured exactly as they are drawn (the default face at whole
// pixels, lines as SDL_ttf spaces them).
#pragma once
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/font_shelf.h"

#include "engine/ui/text_metrics.h"

namespace eng {

class SdlTextMetrics : public TextMetrics {
 public:
  SdlTextMetrics();
  ~SdlTextMetrics() override;
  SdlTextMetrics(const SdlTextMetrics&) = delete;
  SdlTextMetrics& operator=(const SdlTextMetrics&) = delete;

  // False when SDL_ttf or the font is missing: install nothing then.
  bool ready() const { return ready_; }
  float lineWidth(const std::string& line, int px) const override;
  float lineHeight(int px) const override;

 private:
  TTF_Font* font(int px) const;
  bool ready_ = false;
  std::shared_ptr<FontShelf> fonts_ = FontShelf::shared();
};

}  // namespace eng
