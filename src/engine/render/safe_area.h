// The part of the window a device keeps clear (a notch, rounded corners, a
// home bar), as insets from each edge in window pixels. The host sets it
// (the browser from the page's safe-area insets; a desktop window has none);
// the 9:16 game area fits inside it, while backdrops fill the whole window.
#pragma once

namespace eng {

struct SafeInsets {
  int top = 0, right = 0, bottom = 0, left = 0;
  bool operator==(const SafeInsets&) const = default;
};

class SafeArea {
 public:
  static SafeInsets insets();
  // Negative insets are taken as 0.
  static void set(SafeInsets insets);
};

}  // namespace eng
