#include "app/frame_times.h"

#include <cerrno>
#include <cstring>

namespace tintrail {

namespace {
double ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

FrameTimes::FrameTimes(const std::string& path) {
  if (path.empty()) return;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) error_ = path + ": " + std::strerror(errno);
}

FrameTimes::~FrameTimes() {
  if (file_) std::fclose(file_);
}

void FrameTimes::write(clock::time_point start, clock::time_point presented, clock::time_point aheadDone) {
  if (!file_) return;
  std::fprintf(file_, "%.3f %.3f %.3f\n", ms(start.time_since_epoch()), ms(presented - start), ms(aheadDone - presented));
  std::fflush(file_);
}

}  // namespace tintrail
