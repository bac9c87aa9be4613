#include "engine/backend/sdl/sdl_subsystems.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define TINTRAIL_LSAN 1
#endif

#include <mutex>

namespace eng {

namespace {
// The audio output opens its device on a thread of its own; SDL's counts
// of subsystem users are not guarded.
std::mutex g_subsystems;
}  // namespace

#if TINTRAIL_LSAN
DriverAllocations::DriverAllocations() { __lsan_disable(); }
DriverAllocations::~DriverAllocations() { __lsan_enable(); }
#else
DriverAllocations::DriverAllocations() = default;
DriverAllocations::~DriverAllocations() = default;
#endif

bool acquireSdl(Uint32 subsystem, std::string* why) {
  std::lock_guard<std::mutex> lock(g_subsystems);
  int rc;
  {
    DriverAllocations drivers;
    rc = SDL_InitSubSystem(subsystem);
  }
  if (rc == 0) return true;
  *why = SDL_GetError();
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // undo what a failed start left behind
  return false;
}

void releaseSdl(Uint32 subsystem) {
  std::lock_guard<std::mutex> lock(g_subsystems);
  SDL_QuitSubSystem(subsystem);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace eng
