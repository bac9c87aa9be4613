#include "engine/ui/text_metrics.h"

namespace eng {

namespace {

// Average advance of a sans-serif face: a little over half the size per
// character, lines 1.17 sizes apart.
class EstimatedMetrics : public TextMetrics {
 public:
  float lineWidth(const std::string& line, int px) const override {
    size_t chars = 0;
    for (unsigned char c : line) chars += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
    return static_cast<float>(chars) * static_cast<float>(px) * 0.6f;
  }
  float lineHeight(int px) const override { return static_cast<float>(px) * 1.17f; }
};

const EstimatedMetrics g_estimate;
const TextMetrics* g_current = &g_estimate;

}  // namespace

const TextMetrics& TextMetrics::current() { return *g_current; }
void TextMetrics::setCurrent(const TextMetrics* m) { g_current = m ? m : &g_estimate; }

}  // namespace eng
