// Turns pointer events (mouse left button, or one finger) into the single
// touch the game reads: began on press, at most one moved per frame (the
// latest position), ended on release. Positions arrive in window pixels and
// leave in viewport pixels, origin bottom-left, y up. A press in the
// letterbox bars is ignored; a drag that leaves the game area is clamped
// to its edge, as a finger cannot leave a phone's screen.
#pragma once
#include <vector>
#include "engine/input/input.h"
#include "engine/render/letterbox.h"

namespace eng {

class TouchTracker {
 public:
  enum Source { Mouse, Finger };

  void setViewport(const Viewport& v) { view_ = v; }
  // Each returns without effect when the event belongs to another pointer
  // than the one holding the touch.
  void press(Input& in, Source src, long long id, Vec2 windowPos);
  void move(Source src, long long id, Vec2 windowPos);
  void release(Input& in, Source src, long long id, Vec2 windowPos);
  void cancel(Input& in);     // focus lost while held
  void endFrame(Input& in);   // pushes the frame's coalesced move
  bool held() const { return held_; }

  Vec2 toScreen(Vec2 windowPos) const;

 private:
  bool owns(Source src, long long id) const { return held_ && src == src_ && id == id_; }
  void flushMove(Input& in);

  Viewport view_;
  bool held_ = false;
  Source src_ = Mouse;
  long long id_ = 0;
  bool moved_ = false;
  Vec2 last_, pendingPos_;
  std::vector<Vec2> pendingPath_;  // moves of this frame before pendingPos_
};

}  // namespace eng
