#include "engine/time/wall_clock.h"

#include <chrono>
#include <cmath>

#include "engine/time/time.h"

namespace eng {

namespace {
struct SetClock {
  int64_t utc = 0;
  double realtimeAtSet = 0.0;
};
std::optional<SetClock>& setClock() {
  static std::optional<SetClock> c;
  return c;
}
}  // namespace

int64_t WallClock::utcSeconds() {
  if (const auto& c = setClock())
    return c->utc + static_cast<int64_t>(std::floor(Time::realtime() - c->realtimeAtSet));
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void WallClock::set(std::optional<int64_t> utc) {
  if (utc)
    setClock() = SetClock{*utc, Time::realtime()};
  else
    setClock().reset();
}

}  // namespace eng
