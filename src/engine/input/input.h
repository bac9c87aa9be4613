// Touch input and the back key, one frame at a time.
//
// Screen coordinates are pixels of the 9:16 viewport (the letterboxed game
// area inside the window), origin at its bottom-left corner, y up. Backends
// and the automation driver push events; each frame takes at most one touch
// event (began, moved or ended) off the queue, so a drag of N points plays
// over N frames exactly as drawn. A finger held without an event this frame
// reads as Stationary.
#pragma once
#include <deque>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // screen pixels
  Vec2 deltaPosition;  // movement since the previous frame, pixels
  int fingerId = 0;
  // Where a moving finger passed since the previous touch event, oldest
  // first, `position` not included. A frame takes one touch event, and a
  // slow frame can see several moves of a fast finger: they arrive as one
  // Moved, with the ones before the last kept here (a phone's "historical"
  // samples), so a stroke keeps its shape at any frame rate.
  std::vector<Vec2> path;
};

class Input {
 public:
  // Static access for behaviours; acts on the current input state.
  // A touch captured by the UI reads as no touch here for its whole life.
  static int touchCount();
  static Touch getTouch(int index);  // index 0 only; others read as ended
  static bool backKeyDown();         // went down this frame

  static Input* current();

  // Producers (backend, driver, tests).
  void pushTouch(TouchPhase phase, Vec2 screenPos, std::vector<Vec2> path = {});
  void pushBackKey();
  bool idle() const { return queue_.empty() && backPending_ == 0; }
  size_t pending() const { return queue_.size(); }

  // Frame step 1: takes this frame's event.
  void beginFrame();
  // Raw state, whether or not the UI holds the touch (UI, driver).
  int count() const { return down_ ? 1 : 0; }
  const Touch& touch() const { return touch_; }
  // The UI takes the current touch: until it ends, game input sees none.
  void capture() { if (down_) captured_ = true; }
  // Takes the current touch away mid-gesture (an overlay covered the game):
  // this frame everyone reads it as Canceled, so the UI drops a press and the
  // game a stroke; from the next frame it is captured until it ends.
  void cancel();
  // Takes this frame's back key away from the game (an overlay used it).
  void consumeBackKey() { backThisFrame_ = false; }
  bool captured() const { return captured_; }
  bool back() const { return backThisFrame_; }
  void clear();

 private:
  struct Event {
    TouchPhase phase;
    Vec2 pos;
    std::vector<Vec2> path;
  };
  std::deque<Event> queue_;
  int backPending_ = 0;
  bool backThisFrame_ = false;
  bool down_ = false;      // a touch exists this frame
  bool endedLast_ = false; // last frame's touch ended: gone this frame
  bool captured_ = false;  // the current touch belongs to the UI
  bool cancelled_ = false; // canceled this frame: captured from the next
  Touch touch_;
};

}  // namespace eng
