#include "engine/input/input.h"
#include "engine/core/context.h"

namespace eng {

namespace {
Input g_none;  // with no context: no touches, no back key
}  // namespace

Input* Input::current() {
  Input* in = Context::current().input;
  return in ? in : &g_none;
}

int Input::touchCount() {
  Input* in = current();
  return in->captured() ? 0 : in->count();
}
Touch Input::getTouch(int index) {
  Input* in = current();
  if (index == 0 && !in->captured()) return in->touch();
  Touch t;
  t.phase = TouchPhase::Ended;
  return t;
}
bool Input::backKeyDown() { return current()->back(); }

void Input::pushTouch(TouchPhase phase, Vec2 pos, std::vector<Vec2> path) {
  queue_.push_back({phase, pos, std::move(path)});
}
void Input::pushBackKey() { ++backPending_; }

void Input::cancel() {
  if (!down_ || cancelled_) return;
  touch_.phase = TouchPhase::Canceled;
  touch_.deltaPosition = {};
  cancelled_ = true;  // seen once, as canceled, by whoever held it (game or UI)
}

void Input::clear() {
  queue_.clear();
  backPending_ = 0;
  backThisFrame_ = false;
  down_ = false;
  endedLast_ = false;
  captured_ = false;
  cancelled_ = false;
}

void Input::beginFrame() {
  backThisFrame_ = backPending_ > 0;
  if (backPending_ > 0) --backPending_;

  if (endedLast_) {
    down_ = false;
    endedLast_ = false;
    captured_ = false;
  }
  if (cancelled_) {
    cancelled_ = false;
    if (down_) captured_ = true;
  }
  Vec2 prev = touch_.position;
  touch_.path.clear();
  if (queue_.empty()) {
    if (down_) {
      touch_.phase = TouchPhase::Stationary;
      touch_.deltaPosition = {};
    }
    return;
  }
  Event e = queue_.front();
  queue_.pop_front();
  switch (e.phase) {
    case TouchPhase::Began:
      down_ = true;
      captured_ = false;
      touch_.phase = TouchPhase::Began;
      touch_.position = e.pos;
      touch_.deltaPosition = {};
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (!down_) {  // a move without a press starts a touch
        down_ = true;
        captured_ = false;
        touch_.phase = TouchPhase::Began;
        touch_.deltaPosition = {};
      } else {
        touch_.phase = e.phase;
        touch_.deltaPosition = e.pos - prev;
        touch_.path = std::move(e.path);
      }
      touch_.position = e.pos;
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!down_) return;  // nothing to end
      touch_.phase = e.phase;
      touch_.deltaPosition = e.pos - prev;
      touch_.position = e.pos;
      endedLast_ = true;
      break;
  }
}

}  // namespace eng
