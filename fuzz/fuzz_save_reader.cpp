// Feeds arbitrary bytes to the save file reader. Any crash, leak, sanitizer
// report or broken invariant below is a finding.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "progress/save_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SaveDecodeResult r = decodeSave(std::span<const uint8_t>(data, size));
  if (r.record) {
    // An accepted stream must give a whole record, and writing it again
    // must give a stream that reads back to the same record.
    if (!r.record->purchasedList || !r.reason.empty()) std::abort();
    SaveDecodeResult again = decodeSave(encodeSave(*r.record));
    if (!again.record || again.record->coins != r.record->coins ||
        again.record->rateus != r.record->rateus || *again.record->purchasedList != *r.record->purchasedList)
      std::abort();
  } else if (r.reason.empty()) {
    std::abort();  // every refusal says why
  }
  return 0;
}
