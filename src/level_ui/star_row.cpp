#include "level_ui/star_row.h"

#include <algorithm>

#include "engine/content/type_builder.h"

void StarRow::light(size_t k, bool on) {
  if (eng::Image* img = stars[k].get()) img->color = on ? lit : dim;
}

void StarRow::ShowCount(int count) {
  shown = std::clamp(count, 0, static_cast<int>(stars.size()));
  for (size_t k = 0; k < stars.size(); ++k) light(k, static_cast<int>(k) < shown);
}

void StarRow::ShowRun(const RunStars& run) {
  shown = 0;
  for (size_t k = 0; k < stars.size(); ++k) {
    light(k, run.lit(static_cast<int>(k)));
    shown += run.lit(static_cast<int>(k));
  }
}

void StarRow::bind() {
  eng::Registry::global()
      .add<StarRow>("StarRow")
      .field("stars", &StarRow::stars)
      .field("lit", &StarRow::lit)
      .field("dim", &StarRow::dim)
      .field("shown", &StarRow::shown)
      .op("ShowCount", &StarRow::ShowCount);
}
