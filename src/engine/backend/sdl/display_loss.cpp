#include "engine/backend/sdl/display_loss.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/app/application.h"
#include "engine/app/log.h"

namespace eng {

namespace {

// Xlib's types, without its headers: SDL loads the library itself.
using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);

void say(const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t n = ::write(STDERR_FILENO, text, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

int exitCode = 1;  // the program's, read when the watch starts (not from the handler)

int displayLost(void*) {
  // Xlib must not be called again from here, and the handler must not
  // return (Xlib would exit on its own): one line, then out.
  say(program_invocation_short_name);
  say(": the display went away (the X server closed the connection); quitting\n");
  ::_exit(exitCode);
}

}  // namespace

void watchForDisplayLoss(const char* videoDriver) {
  if (!videoDriver || std::strcmp(videoDriver, "x11") != 0) return;
  // The library SDL already loaded: RTLD_NOLOAD never loads a second one.
  void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) {
    Log::write("window: Xlib not found loaded; losing the display ends the program Xlib's way");
    return;
  }
  auto set = reinterpret_cast<SetIoErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler"));
  exitCode = App::program().displayLostExitCode;
  if (set) set(displayLost);
  ::dlclose(xlib);  // SDL keeps its own reference
}

}  // namespace eng
