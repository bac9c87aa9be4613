// Times how long a window takes to show the answer to an injected press.
//
// On an X display (Xvfb in tools/bench/latency.py) it finds the window by
// its title, then for each sample: puts the pointer on (X, Y), waits GAP ms
// so the program has gone idle, reads the watched rectangle back from the
// X server (XGetImage), injects the input with XTest, and reads the
// rectangle again and again until it differs. The time from the injection
// to the first differing read is the sample. What is injected:
//
//   press    the button goes down; afterwards the pointer leaves for
//            (AWAY_X, AWAY_Y) and the button comes up there (no click),
//            and the probe waits until the rectangle is steady
//   click    the button goes down, the probe waits until the rectangle is
//            steady, then times the release (a click); then it clicks at
//            (AWAY_X, AWAY_Y), which should undo the first click (a panel's
//            close button), and waits until the rectangle is steady
//   move     the button goes down, the pointer then moves to (AWAY_X,
//            AWAY_Y) and that move is timed (a drag's next point); the
//            button comes up there
//
//   shown    no input: waits for the window to appear and for the watched
//            rectangle to hold anything but black (its first frame), and
//            prints {"at": MS}, the steady clock (CLOCK_MONOTONIC) then, in
//            ms; the caller compares it with the time it started the program
//
// One line of JSON per sample on stdout: {"ms": 3.12}; a sample that saw
// no change within 1 s prints {"ms": null}.
//
//   tintrail_press_probe TITLE MODE X Y AWAY_X AWAY_Y RX RY RW RH [SAMPLES] [GAP_MS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Window findWindow(Display* d, Window w, const char* title) {
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    bool match = std::strcmp(name, title) == 0;
    XFree(name);
    if (match) return w;
  }
  Window root, parent, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < n && !found; ++i) found = findWindow(d, kids[i], title);
  if (kids) XFree(kids);
  return found;
}

// A read of a window not yet mapped, or gone, is refused with an X error;
// the read then comes back empty instead of ending the probe.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

struct Rect {
  int x, y, w, h;
};

// The rectangle's pixels as the X server holds them now.
std::vector<unsigned long> readBack(Display* d, Window w, Rect r) {
  std::vector<unsigned long> px;
  XImage* img = XGetImage(d, w, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h), AllPlanes, ZPixmap);
  if (!img) return px;
  px.reserve(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) px.push_back(XGetPixel(img, x, y));
  XDestroyImage(img);
  return px;
}

class Probe {
 public:
  Probe(Display* d, Window w, Rect watch) : d_(d), w_(w), watch_(watch) {}

  void moveTo(int x, int y) {
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(d_, w_, DefaultRootWindow(d_), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(d_, -1, rx, ry, CurrentTime);
    XSync(d_, False);
  }
  void button(bool down) {
    XTestFakeButtonEvent(d_, 1, down ? True : False, CurrentTime);
    XFlush(d_);
  }
  std::vector<unsigned long> now() { return readBack(d_, w_, watch_); }

  // Milliseconds from `since` to the first read that differs from
  // `before`; negative after `limitMs`.
  double changed(const std::vector<unsigned long>& before, Clock::time_point since, double limitMs = 1000) {
    for (;;) {
      bool equal = now() == before;
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - since).count();
      if (!equal) return ms;
      if (ms > limitMs) return -1;
      // A short pause between reads: the X server is single-threaded, and
      // reading back without a break would hold up the very frame awaited.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  // Waits until the rectangle has not changed for `quietMs`.
  std::vector<unsigned long> steady(double quietMs = 150) {
    std::vector<unsigned long> last = now();
    auto since = Clock::now();
    for (int i = 0; i < 400; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::vector<unsigned long> cur = now();
      if (cur != last) {
        last = std::move(cur);
        since = Clock::now();
      } else if (std::chrono::duration<double, std::milli>(Clock::now() - since).count() >= quietMs) {
        break;
      }
    }
    return last;
  }

 private:
  Display* d_;
  Window w_;
  Rect watch_;
};

void print(double ms) {
  if (ms < 0)
    std::printf("{\"ms\": null}\n");
  else
    std::printf("{\"ms\": %.3f}\n", ms);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 11) {
    std::fprintf(stderr,
                 "usage: %s TITLE press|click|move|shown X Y AWAY_X AWAY_Y RX RY RW RH [SAMPLES] [GAP_MS]\n", argv[0]);
    return 2;
  }
  const char* title = argv[1];
  std::string mode = argv[2];
  int x = std::atoi(argv[3]), y = std::atoi(argv[4]), ax = std::atoi(argv[5]), ay = std::atoi(argv[6]);
  Rect watch{std::atoi(argv[7]), std::atoi(argv[8]), std::atoi(argv[9]), std::atoi(argv[10])};
  int samples = argc > 11 ? std::atoi(argv[11]) : 30;
  int gapMs = argc > 12 ? std::atoi(argv[12]) : 250;
  if (mode != "press" && mode != "click" && mode != "move" && mode != "shown") {
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  XSetErrorHandler(ignoreXErrors);
  int ev, er, maj, min;
  if (!XTestQueryExtension(d, &ev, &er, &maj, &min)) {
    std::fprintf(stderr, "the X server has no XTest\n");
    return 2;
  }
  Window w = 0;
  const int pollMs = mode == "shown" ? 1 : 50;
  for (int i = 0; i < 10000 / pollMs && !w; ++i) {
    w = findWindow(d, DefaultRootWindow(d), title);
    if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
  }
  if (!w) {
    std::fprintf(stderr, "no window titled %s\n", title);
    return 2;
  }
  Probe p(d, w, watch);
  if (mode == "shown") {
    // Until the window is mapped a read fails (an empty answer).
    for (int i = 0; i < 20000; ++i) {
      std::vector<unsigned long> px = p.now();
      bool drawn = false;
      for (unsigned long v : px) drawn = drawn || (v & 0xffffff) != 0;
      if (drawn) {
        std::printf("{\"at\": %.3f}\n", std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count());
        XCloseDisplay(d);
        return 0;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::printf("{\"at\": null}\n");
    XCloseDisplay(d);
    return 0;
  }
  auto rest = [&] { std::this_thread::sleep_for(std::chrono::milliseconds(gapMs)); };
  for (int i = 0; i < samples; ++i) {
    p.moveTo(x, y);
    rest();
    std::vector<unsigned long> before = p.now();
    if (mode == "press") {
      auto t0 = Clock::now();
      p.button(true);
      print(p.changed(before, t0));
      p.moveTo(ax, ay);
      p.button(false);
      XSync(d, False);
      p.steady();
    } else if (mode == "click") {
      p.button(true);
      before = p.steady();
      rest();
      auto t0 = Clock::now();
      p.button(false);
      print(p.changed(before, t0));
      p.steady();
      p.moveTo(ax, ay);
      p.button(true);
      p.button(false);
      XSync(d, False);
      p.steady();
    } else {
      p.button(true);
      before = p.steady();
      rest();
      auto t0 = Clock::now();
      p.moveTo(ax, ay);
      print(p.changed(before, t0));
      p.button(false);
      XSync(d, False);
      p.steady();
    }
  }
  XCloseDisplay(d);
  return 0;
}
