// What the host platform decides around the game: who drives the frames,
// whether other threads may be started, and what follows a file write.
// The desktop build links host.cpp; the browser build links
// backend/web/web_host.cpp instead (one of the two, chosen by the build).
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng::Host {

// Calls `frame` until it returns false. On the desktop a plain loop that
// returns then. In the browser the page's animation frames call it and this
// never returns: whatever `frame` uses must live on the heap, owned by it.
void runFrames(std::function<bool()> frame);

// True where the host calls the frame function at the display's pace itself
// (the browser's animation frames): the loop must not sleep or block on
// events then, it would only stall the page.
bool pacesFrames();

// False where std::thread cannot start (the browser build): services that
// would work on threads of their own do that work inline instead, in the
// same order.
bool threadsAvailable();
// Lowers the calling thread's scheduling priority: work a worker thread
// makes ahead (a level, pictures) gives way to the frames on a busy
// machine. Nothing where there are no threads.
void lowerThisThread();
// How many cores this process may run on (its CPU affinity; 1 in the
// browser build).
unsigned usableCores();

// Whether files that only save work (pictures made at their size) may be
// kept in the data folder between runs. Not in the browser, whose lasting
// storage copies the save folder whole.
bool keepsWorkFiles();

// Called after `path` was replaced (atomically) with new contents. The
// browser copies its save folder to the page's lasting storage.
void fileReplaced(const std::string& path);

// Offers a text to the host's own share sheet: true where the host took it
// (the browser: its share sheet, else the clipboard, else the text shown on
// the page), false where the window must do it (the desktop).
bool shareText(const std::string& text);

// The part of the page's address after '#' when it is new (at the start,
// or changed since the last call), else false. The desktop has none.
bool takeNewAddressFragment(std::string* fragment);

// Vibrates the device where it can: on for pattern[0] ms, off for
// pattern[1], on again... (the browser's navigator.vibrate). Nothing where
// there is no such device (the desktop, a browser without it).
void vibrate(const std::vector<int>& pattern);

}  // namespace eng::Host
