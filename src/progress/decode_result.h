// What a reader of a progress file made of its bytes: the record, or why
// the bytes were refused.
#pragma once
#include <optional>
#include <string>

template <class Record>
struct DecodeResult {
  std::optional<Record> record;
  std::string reason;    // why the bytes were refused (or, with `newer`, why they are not ours to read)
  std::string repaired;  // with a record: what was filled in, else empty
  // The bytes are sound but written by a newer build in a form this one
  // does not know: the file is left as it is, never called damaged.
  bool newer = false;
};
