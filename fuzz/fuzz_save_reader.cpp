// Feeds arbitrary bytes to the save file reader. Any crash, leak, sanitizer
// report or broken invariant below is a finding.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "progress/save_codec.h"

namespace {
// Every one of the seven fields, the list element by element.
bool sameRecord(const PlayerData& a, const PlayerData& b) {
  return a.coins == b.coins && a.current_level == b.current_level && a.temp_level == b.temp_level &&
         a.currentPlayer == b.currentPlayer && a.levelspassed == b.levelspassed && a.rateus == b.rateus &&
         a.purchasedList && b.purchasedList && *a.purchasedList == *b.purchasedList;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SaveDecodeResult r = decodeSave(std::span<const uint8_t>(data, size));
  if (r.record) {
    // An accepted stream must give a whole record, and writing it again
    // must give a stream that reads back to the same record.
    if (!r.record->purchasedList || !r.reason.empty()) std::abort();
    SaveDecodeResult again = decodeSave(encodeSave(*r.record));
    if (!again.record || !sameRecord(*again.record, *r.record)) std::abort();
  } else if (r.reason.empty()) {
    std::abort();  // every refusal says why
  }
  return 0;
}
