#include "progress/progress_file.h"

#include "engine/app/application.h"
#include "progress/kept_file.h"
#include "progress/progress_codec.h"

std::string ProgressFile::Path() { return eng::App::dataFile("progress.json"); }

namespace {

KeptFile<ProgressRecord>& bookFile() {
  static KeptFile<ProgressRecord> file({
      .what = "progress",
      .path = &ProgressFile::Path,
      .maxBytes = ProgressFile::kMaxFileBytes,
      .encode = [](const ProgressRecord& r) { return encodeProgress(r); },
      .decode = [](std::span<const uint8_t> bytes) { return decodeProgress(bytes); },
      .fresh = [] { return ProgressRecord{}; },
      .copy = [](const ProgressRecord& r) { return r; },  // all values: a copy shares nothing
  });
  return file;
}

}  // namespace

ProgressRecord ProgressFile::Load() { return bookFile().load().value_or(ProgressRecord{}); }

void ProgressFile::Save(const ProgressRecord& record) { bookFile().save(record); }

bool ProgressFile::Unsaved() { return bookFile().held(); }
