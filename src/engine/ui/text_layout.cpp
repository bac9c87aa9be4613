#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text.h"
#include "engine/ui/text_metrics.h"

namespace eng {

namespace {

// Keeps a bad size in content from asking for a huge layout.
constexpr int kMaxPx = 1024;

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '\n')
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}

// Greedy word wrap of one paragraph: as many words per line as fit.
void wrapParagraph(const std::string& para, int px, float width, const TextMetrics& m,
                   std::vector<std::string>* out) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < para.size()) {
    size_t j = para.find(' ', i);
    if (j == std::string::npos) j = para.size();
    if (j > i) words.push_back(para.substr(i, j - i));
    i = j + 1;
  }
  if (words.empty()) {
    out->push_back("");
    return;
  }
  std::string line = words[0];
  for (size_t k = 1; k < words.size(); ++k) {
    std::string longer = line + " " + words[k];
    if (m.lineWidth(longer, px) <= width) {
      line = std::move(longer);
    } else {
      out->push_back(line);
      line = words[k];  // a word wider than the box stands alone
    }
  }
  out->push_back(line);
}

TextLayout layoutAt(const std::string& text, int px, Vec2 box, bool wrap, const TextMetrics& m) {
  TextLayout l;
  l.px = px;
  for (const std::string& para : splitLines(text)) {
    if (wrap)
      wrapParagraph(para, px, box.x, m, &l.lines);
    else
      l.lines.push_back(para);
  }
  for (const std::string& line : l.lines) l.extent.x = std::max(l.extent.x, m.lineWidth(line, px));
  l.extent.y = m.lineHeight(px) * static_cast<float>(l.lines.size());
  return l;
}

bool fits(const TextLayout& l, Vec2 box) { return l.extent.x <= box.x && l.extent.y <= box.y; }

}  // namespace

std::string TextLayout::joined() const {
  std::string s;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) s.push_back('\n');
    s += lines[i];
  }
  return s;
}

TextLayout layoutText(const std::string& text, int px, Vec2 box, bool wrap, bool bestFit, int minPx) {
  const TextMetrics& m = TextMetrics::current();
  px = std::clamp(px, 1, kMaxPx);
  TextLayout l = layoutAt(text, px, box, wrap, m);
  if (bestFit) {
    int floor = std::clamp(minPx, 1, px);
    while (!fits(l, box) && l.px > floor) l = layoutAt(text, l.px - 1, box, wrap, m);
  }
  // No text spills out of its rectangle: one that still does not fit (a
  // number grown past what its box was made for, a text without bestFit)
  // is drawn at the largest size at which it does. The width scales with
  // the size, so the first guess is close and few steps follow.
  if (!fits(l, box) && l.extent.x > box.x && box.x > 0.f) {
    int guess = static_cast<int>(static_cast<float>(l.px) * box.x / l.extent.x);
    if (guess < l.px) l = layoutAt(text, std::max(guess, 1), box, wrap, m);
  }
  while (!fits(l, box) && l.px > 1) l = layoutAt(text, l.px - 1, box, wrap, m);
  return l;
}

TextLayout layoutText(const Text& t, Vec2 boxPx, float pxPerUnit) {
  auto toPx = [&](float units) {
    float v = units * pxPerUnit;
    return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, 1.f, static_cast<float>(kMaxPx)))) : 1;
  };
  int px = toPx(t.fontSize), minPx = toPx(t.minFontSize);
  Text::LayoutCache& c = t.layoutCache;
  const void* metrics = &TextMetrics::current();
  if (c.valid && c.text == t.text && c.px == px && c.minPx == minPx && c.box.x == boxPx.x && c.box.y == boxPx.y &&
      c.wrap == t.wrap && c.bestFit == t.bestFit && c.metrics == metrics)
    return c.layout;
  c.layout = layoutText(t.text, px, boxPx, t.wrap, t.bestFit, minPx);
  c.valid = true;
  c.text = t.text;
  c.px = px;
  c.minPx = minPx;
  c.box = boxPx;
  c.wrap = t.wrap;
  c.bestFit = t.bestFit;
  c.metrics = metrics;
  return c.layout;
}

}  // namespace eng
