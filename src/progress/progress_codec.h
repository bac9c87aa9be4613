// The progress book's bytes: a JSON object
//   {"format": "tintrail-progress", "version": 1,
//    "sections": {"playing": {"pack": "first"},
//                 "packs": {"first": {"open": 1, "next": 1, "stars": {"3": 2}}, ...},
//                 "dailies": {"won": [20470, 20471]},   (days since 1970, UTC)
//                 ...a newer build's sections, kept as read...}}
// `version` rises only when a section changes its meaning; new sections do
// not need a new version. A file of a higher version is a newer build's:
// it is never called damaged (DecodeResult::newer).
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "progress/decode_result.h"
#include "progress/progress_record.h"

using ProgressDecodeResult = DecodeResult<ProgressRecord>;

std::vector<uint8_t> encodeProgress(const ProgressRecord& record);
// The whole book or nothing: a known section of the wrong shape refuses
// the file.
ProgressDecodeResult decodeProgress(std::span<const uint8_t> bytes);
