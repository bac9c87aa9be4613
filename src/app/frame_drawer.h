// Draws the engine's current frame with an SDL renderer: builds the render
// list for a window size and hands it over. Used offscreen (headless
// screenshots, the driver) and in the window.
#pragma once
#include <memory>
#include <string>

#include "engine/render/render_list.h"

namespace tintrail {

class FrameDrawer {
 public:
  // Offscreen, drawing at width x height pixels.
  FrameDrawer(const std::string& contentRoot, int width, int height);
  // Draws the current frame; then `savePng` can write it.
  void draw();
  bool savePng(const std::string& path, std::string* error);
  void setSize(int w, int h);

 private:
  std::unique_ptr<eng::Renderer> renderer_;
  int width_, height_;
};

// Sets the game's screen to the letterboxed viewport of a window size.
void applyWindowSize(int width, int height);

}  // namespace tintrail
