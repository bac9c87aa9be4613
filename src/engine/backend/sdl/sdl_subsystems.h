// SDL subsystems shared by the window and the audio output, which takes
// its own from another thread (the two calls are serialised here). SDL
// counts subsystem users; the last one out also shuts SDL down, which
// frees what SDL set up globally.
#pragma once
#include <SDL.h>

#include <string>

namespace eng {

// SDL_InitSubSystem; false with SDL's reason on failure.
bool acquireSdl(Uint32 subsystem, std::string* why);
void releaseSdl(Uint32 subsystem);

// While one of these lives, the leak checker of sanitized builds ignores
// new allocations on this thread. Only for SDL calls that start system
// drivers (X11, D-Bus, Mesa): those keep process-wide allocations that no
// shutdown frees and that are not ours to fix.
class DriverAllocations {
 public:
  DriverAllocations();
  ~DriverAllocations();
  DriverAllocations(const DriverAllocations&) = delete;
  DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace eng
