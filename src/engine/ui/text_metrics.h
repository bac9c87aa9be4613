// How wide a line of text is drawn and how far apart lines are, for the
// layout of UI texts (wrapping, best fit, drawn extent). The backend that
// draws text installs the metrics of its fonts; without one, an estimate
// stands in (about right for the default sans-serif face).
#pragma once
#include <string>

namespace eng {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width in pixels of one line (no '\n') drawn at `px` pixels.
  virtual float lineWidth(const std::string& line, int px) const = 0;
  // Distance in pixels from one line's top to the next's at `px`.
  virtual float lineHeight(int px) const = 0;

  // The installed metrics, or the estimate.
  static const TextMetrics& current();
  // `m` must outlive its use; nullptr restores the estimate.
  static void setCurrent(const TextMetrics* m);
};

}  // namespace eng
