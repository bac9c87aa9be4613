// Whole-file replace that never leaves a half-written file behind.
//
// The bytes go to a temporary file in the same folder, which is flushed to
// disk and then renamed over the target; the folder is synced so the rename
// itself survives a power cut. On any failure the temporary file is removed
// and the previous file (if any) is left exactly as it was.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/files/file_result.h"

namespace eng {

FileResult replaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes);
FileResult replaceFileAtomically(const std::string& path, const std::string& text);

}  // namespace eng
