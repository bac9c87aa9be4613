#include "progress/progress_record.h"

#include <algorithm>

const PackProgress* ProgressRecord::findPack(const std::string& id) const {
  auto it = packs.find(id);
  return it == packs.end() ? nullptr : &it->second;
}

int32_t ProgressRecord::bestStars(const std::string& pack, int32_t level) const {
  const PackProgress* p = findPack(pack);
  if (!p) return 0;
  auto it = p->stars.find(level);
  return it == p->stars.end() ? 0 : it->second;
}

bool ProgressRecord::keepStars(const std::string& id, int32_t level, int32_t stars) {
  stars = std::clamp(stars, 0, kMaxStars);
  if (level < 1 || stars <= bestStars(id, level)) return false;
  pack(id).stars[level] = stars;
  return true;
}

int32_t ProgressRecord::packStars(const std::string& id) const {
  const PackProgress* p = findPack(id);
  int32_t n = 0;
  if (p)
    for (const auto& [level, stars] : p->stars) n += stars;
  return n;
}

int32_t ProgressRecord::totalStars() const {
  int32_t n = 0;
  for (const auto& [id, p] : packs) n += packStars(id);
  return n;
}
