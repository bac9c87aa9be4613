// When the X server goes away under a running window, Xlib calls its IO
// error handler and, by default, prints its own lines and exits 1. This one
// says in one line that the display went away and ends the program with its
// code for that (eng::Program::displayLostExitCode) instead. Files are only ever replaced
// whole (write, sync, rename), so the save on disk is as it was.
#pragma once

namespace eng {

// Call once the video driver is up; does nothing unless it is X11.
void watchForDisplayLoss(const char* videoDriver);

}  // namespace eng
