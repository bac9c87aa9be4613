// A small file of lasting progress in the data folder, kept safe: the save
// record (player.dat) and the progress book (progress.json) both live in
// one. What it does for a record of any kind:
//
//   - a save replaces the file atomically, so the file on disk is never
//     made worse;
//   - a load reads the file bounded in size and retried when the disk
//     refuses for a moment;
//   - a file whose bytes were read whole and refused by the reader (or that
//     is not a regular file, or is far too large) is damaged: it is kept
//     aside as NAME.damaged-N (never overwritten) and a new record is
//     written in its place; a record the reader could mend (a field filled
//     in) keeps its other fields, its original bytes kept aside the same way;
//   - when the file cannot be used for this run, the record lives in memory
//     until the game quits, and loads return it:
//       * a save fails: the next change tries to save again;
//       * the file cannot be read (after a few tries), or a newer build wrote
//         it in a form this one does not know: it is left exactly as it is
//         and never saved over; the game plays on a new record.
//     Each such moment is logged once, with the reason, and counted for the
//     "Progress cannot be saved" notice (UnsavedProgress).
//
// A kept file is a process-wide object, one per file kind, used on the main
// thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/log.h"
#include "engine/files/atomic_write.h"
#include "engine/files/bounded_read.h"
#include "engine/files/make_dirs.h"
#include "engine/files/move_aside.h"
#include "progress/decode_result.h"
#include "progress/unsaved_progress.h"

template <class Record>
class KeptFile {
 public:
  struct Format {
    std::string what;                    // the log's word for the file: "save", "progress"
    std::function<std::string()> path;   // where the file is now (the data folder may change)
    size_t maxBytes = 64 * 1024;         // anything larger is damaged, never read whole
    std::function<std::vector<uint8_t>(const Record&)> encode;
    std::function<DecodeResult<Record>(std::span<const uint8_t>)> decode;
    std::function<Record()> fresh;                 // the record of a new file
    std::function<Record(const Record&)> copy;     // a copy that shares nothing with its original
  };

  explicit KeptFile(Format format) : f_(std::move(format)) {
    UnsavedProgress::enrol([this] { held_ = {}; }, [this] { return held(); });
  }
  KeptFile(const KeptFile&) = delete;
  KeptFile& operator=(const KeptFile&) = delete;

  // True while this file's record lives in memory only.
  bool held() const { return heldFor(f_.path()); }

  void save(const Record& record) {
    const std::string path = f_.path();
    if (heldFor(path) && held_.why == Why::FileUnreadable) {
      hold(path, record, Why::FileUnreadable);
      return;
    }
    eng::FileResult r = eng::makeDirs(eng::App::dataPath());
    if (r) r = eng::replaceFileAtomically(path, f_.encode(record));
    if (r) {
      if (heldFor(path)) {
        log("saved again");
        held_ = {};
      }
      return;
    }
    if (!heldFor(path)) log("not saved: " + r.reason + "; progress is kept in memory and saving is tried again");
    hold(path, record, Why::SaveFailed);
  }

  // The record in the file (written first as a new record when there is
  // none), or the record held in memory while the file cannot be used.
  std::optional<Record> load() {
    const std::string path = f_.path();
    if (heldFor(path)) return f_.copy(*held_.record);

    std::optional<Record> data;
    std::string reason;
    Outcome o = tryLoad(path, data, reason);
    if (o == Outcome::Loaded) return data;
    if (o == Outcome::Unreadable) return leaveFileAlone(path, reason);
    if (o == Outcome::Mended) {
      // The readable fields stay the player's; the original bytes are kept
      // aside as for a damaged file before the mended record replaces them.
      eng::MoveAsideResult moved = eng::moveAside(path);
      if (!moved.ok) {
        log(reason + "; " + moved.reason + "; playing on with the other fields in memory, " + path +
            " is left as it is");
        hold(path, *data, Why::FileUnreadable);
        return f_.copy(*held_.record);
      }
      log(reason + "; kept as " + moved.newPath + ", keeping the other fields");
      save(*data);
      if (heldFor(path)) return f_.copy(*held_.record);
      return data;
    }
    if (o == Outcome::Damaged) {
      // Keep the player's bytes: a file we cannot use is renamed, never
      // written over. If even the rename fails, nothing writes over it.
      eng::MoveAsideResult moved = eng::moveAside(path);
      if (!moved.ok) return leaveFileAlone(path, reason + "; " + moved.reason);
      log(reason + "; kept as " + moved.newPath + ", starting from a new record");
    }

    // First start (or a fresh start after a damaged file): the new record
    // goes to the file and is read back like any other load. If it could
    // not be written, it is held in memory.
    save(f_.fresh());
    if (heldFor(path)) return f_.copy(*held_.record);
    o = tryLoad(path, data, reason);
    if (o == Outcome::Loaded) return data;
    return leaveFileAlone(path, "new record unreadable: " + reason);
  }

 private:
  using Why = UnsavedProgress::Why;
  enum class Outcome { Loaded, Mended, Missing, Damaged, Unreadable };

  struct Held {
    std::string file;
    std::optional<Record> record;
    Why why = Why::SaveFailed;
  };

  bool heldFor(const std::string& path) const { return held_.record && held_.file == path; }

  void hold(const std::string& path, const Record& record, Why why) {
    if (!heldFor(path)) UnsavedProgress::noteEpisode();
    held_.file = path;
    held_.record = f_.copy(record);
    held_.why = why;
  }

  void log(const std::string& line) const { eng::Log::write(f_.what + ": " + line); }

  // Plays on from a new record in memory without ever writing over the file.
  std::optional<Record> leaveFileAlone(const std::string& path, const std::string& reason) {
    log(reason + "; playing on a new record in memory, " + path + " is left as it is");
    hold(path, f_.fresh(), Why::FileUnreadable);
    return f_.copy(*held_.record);
  }

  Outcome tryLoad(const std::string& path, std::optional<Record>& out, std::string& reason) const {
    eng::ReadResult file = eng::readFileBounded(path, f_.maxBytes);
    if (file.status == eng::ReadResult::Status::NotFound) return Outcome::Missing;
    reason = file.reason;
    if (file.unusable()) return Outcome::Damaged;
    if (!file.ok()) return Outcome::Unreadable;  // the bytes may be fine: never call them damaged
    DecodeResult<Record> d = f_.decode(file.bytes);
    if (d.newer) {
      reason = d.reason;
      return Outcome::Unreadable;
    }
    if (!d.record) {
      reason = d.reason;
      return Outcome::Damaged;
    }
    out = std::move(d.record);
    reason = d.repaired;
    return d.repaired.empty() ? Outcome::Loaded : Outcome::Mended;
  }

  Format f_;
  Held held_;
};
