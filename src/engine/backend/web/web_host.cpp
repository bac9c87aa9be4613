// The browser as host: the page's animation frames drive the game, there is
// one thread, and the save folder lives in IndexedDB (web/pre.js mounts it
// and loads it before main runs).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "engine/app/host.h"
#include "engine/app/log.h"
#include "engine/render/safe_area.h"

namespace eng::Host {

namespace {

struct Frames {
  std::function<bool()> frame;
};

// Tells the page a frame is on the canvas and how long the game took for it
// (the page hides its loading bar at the first; tests read the figures).
EM_JS(void, tintrail_frame_done, (double ms), {
  if (typeof TintrailPage !== 'undefined') TintrailPage.frameDone(ms);
});

// The page's safe-area insets (web/app_page.js measures them in CSS pixels)
// in canvas pixels, top, right, bottom, left.
EM_JS(int, tintrail_safe_inset, (int edge), {
  if (typeof TintrailApp === 'undefined' || !TintrailApp.insets || !Module.canvas) return 0;
  var c = Module.canvas;
  var scale = c.width / (c.clientWidth || c.width || 1);
  return Math.round((TintrailApp.insets[edge] || 0) * scale);
});

void step(void* arg) {
  auto* f = static_cast<Frames*>(arg);
  eng::SafeArea::set({tintrail_safe_inset(0), tintrail_safe_inset(1), tintrail_safe_inset(2), tintrail_safe_inset(3)});
  double start = emscripten_get_now();
  bool more = f->frame();
  tintrail_frame_done(emscripten_get_now() - start);
  if (more) return;
  emscripten_cancel_main_loop();
  // The page has nothing to come back to; leave the last frame on screen.
  delete f;
}

// Copies the in-memory save folder to IndexedDB. A copy asked for while one
// is under way starts when that one ends, so the last write always lands.
EM_JS(void, tintrail_persist, (), {
  if (typeof TintrailStorage === 'undefined') return;
  TintrailStorage.persist();
});

EM_JS(void, tintrail_vibrate, (const int* pattern, int n), {
  if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return;
  var p = [];
  for (var i = 0; i < n; i++) p.push(HEAP32[(pattern >> 2) + i]);
  try {
    navigator.vibrate(p);
  } catch (e) {
    // A browser may refuse before the first touch; nothing to do.
  }
});

// The page's share sheet (web/share.js): navigator.share where there is
// one, else the clipboard, else the text shown on the page.
EM_JS(int, tintrail_share, (const char* text), {
  if (typeof TintrailShare === 'undefined') return 0;
  TintrailShare.offer(UTF8ToString(text));
  return 1;
});

// Writes location.hash without its '#' into `out` when it differs from the
// one read last; returns its length in bytes, or -1 when it did not change.
EM_JS(int, tintrail_new_fragment, (char* out, int size), {
  if (typeof location === 'undefined') return -1;
  var h = location.hash ? location.hash.slice(1) : "";
  try {
    h = decodeURIComponent(h);
  } catch (e) {
    // Not percent-encoded text: taken as it is.
  }
  if (Module.tintrailFragment === h) return -1;
  Module.tintrailFragment = h;
  stringToUTF8(h, out, size);
  return lengthBytesUTF8(h);
});

}  // namespace

void runFrames(std::function<bool()> frame) {
  // The frame state goes on the heap: once main returns to the page, its
  // stack is reused.
  auto* f = new Frames{std::move(frame)};
  // 0 fps: follow requestAnimationFrame; 1: never return to the caller.
  emscripten_set_main_loop_arg(step, f, 0, 1);
}

bool pacesFrames() { return true; }

bool threadsAvailable() { return false; }

void lowerThisThread() {}  // one thread: nothing to give way to

unsigned usableCores() { return 1; }

bool keepsWorkFiles() { return false; }  // the save folder is copied whole to the page's storage

void fileReplaced(const std::string&) { tintrail_persist(); }

bool shareText(const std::string& text) { return tintrail_share(text.c_str()) != 0; }

bool takeNewAddressFragment(std::string* fragment) {
  char buf[256];  // longer fragments name no level anyway: kept cut, they are refused
  const int n = tintrail_new_fragment(buf, sizeof buf);
  if (n < 0) return false;
  *fragment = buf;
  return true;
}

void vibrate(const std::vector<int>& pattern) {
  if (!pattern.empty()) tintrail_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

}  // namespace eng::Host
