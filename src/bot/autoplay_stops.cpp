#include "bot/autoplay_stops.h"

#include <algorithm>

#include "engine/content/errors.h"
#include "engine/content/parse_context.h"
#include "level/level_templates.h"
#include "progress/level_packs.h"

namespace tintrail {

std::string AutoplayStop::label() const {
  return (packIndex == 0 ? std::string() : pack + " ") + "level " + std::to_string(level);
}

namespace {

// The packs to play, by index, or an error.
std::vector<size_t> packsToPlay(const std::string& asked, AutoplayStops& out) {
  const auto& packs = LevelPacks::all();
  std::vector<size_t> chosen;
  if (asked.empty()) return {0};
  if (asked == kAllPacks) {
    for (size_t k = 0; k < packs.size(); ++k) chosen.push_back(k);
    return chosen;
  }
  for (size_t k = 0; k < packs.size(); ++k)
    if (packs[k].id == asked) return {k};
  std::string ids;
  for (const auto& p : packs) ids += (ids.empty() ? "" : ", ") + p.id;
  out.refused = AutoplayOutcome::NoSuchPack;
  out.error = "autoplay: --pack " + asked + ": the content has no such pack (its packs: " + ids + ", or " +
              kAllPacks + ")";
  return {};
}

}  // namespace

AutoplayStops autoplayStops(const AutoplayOptions& o, eng::ContentLoader& c, bool withFiles) {
  AutoplayStops out;
  if (o.generated) {  // a series counted 1 to N, in no pack
    for (int n = o.first; n <= std::max(o.first, o.last); ++n) out.stops.push_back({0, "", n, ""});
    return out;
  }
  const auto& packs = LevelPacks::all();
  for (size_t k : packsToPlay(o.pack, out)) {
    const LevelPack& pack = packs[k];
    // The first pack's levels are the level scene's, as its level selection counts them.
    const int count = k == 0 ? LevelTemplateCount() : pack.levelCount;
    std::vector<std::string> files;
    if (withFiles) {
      eng::ParseCtx ctx(&c, pack.levels, "", nullptr);
      try {
        files = c.jsonFilesIn(pack.levels, ctx);
      } catch (const eng::ContentError&) {
        // No level folder: every level is solved live.
      }
      for (const auto& rel : files) c.templateFile(rel, ctx);
    }
    // Every pack has levels A-B of its own; with all, each pack stops at its last.
    const int last = o.last <= 0 ? count : o.pack == kAllPacks ? std::min(o.last, count) : o.last;
    for (int n = o.first; n <= last; ++n)
      out.stops.push_back({k, pack.id, n, n <= static_cast<int>(files.size()) ? files[static_cast<size_t>(n - 1)] : ""});
  }
  if (out.stops.empty() && !out.refused) {
    out.refused = AutoplayOutcome::NoSuchLevel;
    out.error = "autoplay: the content has no level " + std::to_string(o.first);
  }
  return out;
}

}  // namespace tintrail
