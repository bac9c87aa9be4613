#include "engine/backend/sdl/touch_tracker.h"

#include <algorithm>

namespace eng {

Vec2 TouchTracker::toScreen(Vec2 p) const {
  float x = std::clamp(p.x - view_.x, 0.f, static_cast<float>(view_.w));
  float y = std::clamp(static_cast<float>(view_.y + view_.h) - p.y, 0.f, static_cast<float>(view_.h));
  return {x, y};
}

void TouchTracker::press(Input& in, Source src, long long id, Vec2 p) {
  if (held_) return;
  if (p.x < view_.x || p.y < view_.y || p.x >= view_.x + view_.w || p.y >= view_.y + view_.h) return;
  held_ = true;
  pendingPath_.clear();
  src_ = src;
  id_ = id;
  moved_ = false;
  last_ = toScreen(p);
  in.pushTouch(TouchPhase::Began, last_);
}

void TouchTracker::move(Source src, long long id, Vec2 p) {
  if (!owns(src, id)) return;
  Vec2 at = toScreen(p);
  if (moved_ && !(at == pendingPos_)) pendingPath_.push_back(pendingPos_);  // one more move this frame
  pendingPos_ = at;
  moved_ = !(pendingPos_ == last_) || !pendingPath_.empty();
}

void TouchTracker::flushMove(Input& in) {
  if (!moved_) return;
  in.pushTouch(TouchPhase::Moved, pendingPos_, std::move(pendingPath_));
  pendingPath_.clear();
  last_ = pendingPos_;
  moved_ = false;
}

void TouchTracker::release(Input& in, Source src, long long id, Vec2 p) {
  if (!owns(src, id)) return;
  flushMove(in);
  last_ = toScreen(p);
  in.pushTouch(TouchPhase::Ended, last_);
  held_ = false;
}

void TouchTracker::cancel(Input& in) {
  if (!held_) return;
  flushMove(in);
  in.pushTouch(TouchPhase::Canceled, last_);
  held_ = false;
}

void TouchTracker::endFrame(Input& in) {
  if (held_) flushMove(in);
}

}  // namespace eng
