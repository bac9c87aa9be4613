#include "engine/backend/sdl/toast.h"

namespace eng {

void Toast::show(std::string text, float seconds) {
  text_ = std::move(text);
  until_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
}

void Toast::appendTo(RenderList& list) const {
  if (!visible()) return;
  // Sized from the viewport so it reads the same at any window size.
  DrawCmd back;
  back.image = "builtin:rounded";
  back.w = list.viewW * 0.9f;
  back.h = list.viewH * 0.06f;
  back.cx = list.viewX + list.viewW * 0.5f;
  back.cy = list.viewY + list.viewH * 0.88f;
  back.color = Color{0.08f, 0.09f, 0.12f, 0.85f};
  list.cmds.push_back(back);

  DrawCmd label;
  label.kind = DrawCmd::Text;
  label.text = text_;
  label.cx = back.cx;
  label.cy = back.cy;
  label.w = back.w * 0.92f;
  label.h = back.h;
  label.fontPx = back.h * 0.32f;
  label.color = Color{1.f, 1.f, 1.f, 1.f};
  list.cmds.push_back(label);
}

}  // namespace eng
