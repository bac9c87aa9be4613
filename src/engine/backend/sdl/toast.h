// A short message drawn over the bottom of the game area for a few
// seconds, the desktop stand-in for the phone's share sheet and its
// "copied" notice.
#pragma once
#include <chrono>
#include <string>

#include "engine/render/render_list.h"

namespace eng {

class Toast {
 public:
  using Clock = std::chrono::steady_clock;

  void show(std::string text, float seconds = 2.5f);
  // Adds the toast's drawing to the end of the list while it is due.
  void appendTo(RenderList& list) const;
  bool visible() const { return !text_.empty() && Clock::now() < until_; }
  Clock::time_point until() const { return until_; }

 private:
  std::string text_;
  Clock::time_point until_;
};

}  // namespace eng
