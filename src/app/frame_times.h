// A window run's frame times, for finding the frames a player feels
// (--frame-times FILE): a line per frame, "START WORK AHEAD" in ms, START on
// the steady clock (CLOCK_MONOTONIC, so a tool driving the window can tell
// which of its inputs a frame answered), WORK from taking the frame's
// events to its picture presented, AHEAD the spare-time work after it
// (made_ahead.h). Each line is written at once: the run may be killed.
#pragma once
#include <chrono>
#include <cstdio>
#include <string>

namespace tintrail {

class FrameTimes {
 public:
  using clock = std::chrono::steady_clock;
  // Nothing is written when `path` is empty or cannot be opened (then
  // `error` says why).
  explicit FrameTimes(const std::string& path);
  ~FrameTimes();
  FrameTimes(const FrameTimes&) = delete;
  FrameTimes& operator=(const FrameTimes&) = delete;

  bool on() const { return file_ != nullptr; }
  const std::string& error() const { return error_; }
  void write(clock::time_point start, clock::time_point presented, clock::time_point aheadDone);

 private:
  std::FILE* file_ = nullptr;
  std::string error_;
};

}  // namespace tintrail
