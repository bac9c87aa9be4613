#include "app/frame_drawer.h"

#include "engine/backend/sdl/offscreen.h"
#include "engine/render/letterbox.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace tintrail {

void applyWindowSize(int width, int height) {
  eng::Viewport v = eng::letterbox(width, height);
  eng::Screen::setSize(v.w, v.h);
}

FrameDrawer::FrameDrawer(const std::string& contentRoot, int width, int height)
    : renderer_(eng::makeOffscreenRenderer(contentRoot)), width_(width), height_(height) {}

void FrameDrawer::setSize(int w, int h) {
  width_ = w;
  height_ = h;
}

void FrameDrawer::draw() {
  eng::RenderList list;
  list.width = width_;
  list.height = height_;
  if (auto* rs = eng::RenderSystem::current()) rs->build(list);
  renderer_->draw(list);
}

bool FrameDrawer::savePng(const std::string& path, std::string* error) { return renderer_->savePng(path, error); }

}  // namespace tintrail
