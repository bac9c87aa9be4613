// The progress book: "progress.json" in the data folder, beside the save
// file. It holds what the save record has no field for (per-pack progress,
// stars, the pack being played, and sections later builds add), so that
// player.dat keeps its seven fields exactly.
//
// It is a kept file (kept_file.h), as safe as the save: atomic saves,
// bounded and retried reads, a damaged book kept aside as
// progress.json.damaged-N and a new one written in its place, the book
// held in memory while the file cannot be used (the "Progress cannot be
// saved" notice says so). Users follow the save's reload pattern: load,
// change, save, within one step on the main thread.
#pragma once
#include <cstddef>
#include <string>

#include "progress/progress_record.h"

class ProgressFile {
 public:
  static std::string Path();
  // The book in the file (written first as a new book when there is none),
  // or the book held in memory while the file cannot be used.
  static ProgressRecord Load();
  static void Save(const ProgressRecord& record);
  // True while the book lives in memory only.
  static bool Unsaved();
  static constexpr size_t kMaxFileBytes = 256 * 1024;
};
