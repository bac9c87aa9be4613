// The progress book on disk, through the same trouble as the save file:
// damaged books kept aside, a newer build's book left alone, failed writes,
// read errors and special files; and the save record left exactly as it is.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "file_trouble.h"
#include "full_disk.h"
#include "progress/progress_codec.h"
#include "progress/progress_file.h"
#include "progress/save_codec.h"
#include "progress/save_system.h"
#include "progress/unsaved_progress.h"
#include "test_support.h"

namespace {

class ProgressFileTest : public ScratchFolder {
 protected:
  // A book that could not be saved is held in process state and answers later loads, so it must be
  // dropped before the next test.
  void TearDown() override { testing_support::resetProcessState(); }
  std::string file() const { return data() + "/progress.json"; }
  // Sorted because directory iteration has no fixed order. Comparing the whole list also catches
  // stray temporary files and books moved aside.
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(data())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

  // A book with something in every section, saved.
  static ProgressRecord someProgress() {
    // Starts from Load, which on an empty folder writes a new book first. The stars kept here add
    // up to 2 + 3 = 5.
    ProgressRecord r = ProgressFile::Load();
    r.playing = "sample";
    r.keepStars("first", 3, 2);
    r.keepStars("sample", 1, 3);
    r.pack("sample").open = 4;
    r.pack("sample").next = 2;
    ProgressFile::Save(r);
    return r;
  }
};

void expectFresh(const ProgressRecord& r) {
  EXPECT_EQ(r.playing, "");
  EXPECT_TRUE(r.packs.empty());
  EXPECT_EQ(r.totalStars(), 0);
}

}  // namespace

TEST_F(ProgressFileTest, FirstStartWritesANewBookAndEveryFieldComesBack) {
  EXPECT_EQ(ProgressFile::Path(), data() + "/progress.json");
  expectFresh(ProgressFile::Load());
  // Loading with no file present also writes one, byte for byte the encoding of an empty record.
  EXPECT_EQ(readAll(file()), encodeProgress(ProgressRecord{}));

  someProgress();
  ProgressRecord back = ProgressFile::Load();
  EXPECT_EQ(back.playing, "sample");
  EXPECT_EQ(back.bestStars("first", 3), 2);
  EXPECT_EQ(back.bestStars("sample", 1), 3);
  EXPECT_EQ(back.bestStars("sample", 2), 0);
  EXPECT_EQ(back.pack("sample").open, 4);
  EXPECT_EQ(back.pack("sample").next, 2);
  EXPECT_EQ(back.totalStars(), 5);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"progress.json"}) << "the book never writes the save";
}

TEST_F(ProgressFileTest, StarsKeepTheBestOfEveryWin) {
  // keepStars returns whether the best went up. Level 5 goes from nothing to 2, ignores 1 and a
  // second 2, then takes 9 as 3; level 0 is refused, so the pack total stays 3.
  ProgressRecord r;
  EXPECT_TRUE(r.keepStars("first", 5, 2));
  EXPECT_FALSE(r.keepStars("first", 5, 1)) << "a worse win keeps the best";
  EXPECT_FALSE(r.keepStars("first", 5, 2));
  EXPECT_TRUE(r.keepStars("first", 5, 9)) << "at most three";
  EXPECT_EQ(r.bestStars("first", 5), 3);
  EXPECT_FALSE(r.keepStars("first", 0, 3)) << "no level 0";
  EXPECT_EQ(r.packStars("first"), 3);
}

TEST_F(ProgressFileTest, SectionsOfANewerBuildAreKeptAsTheyWere) {
  // A later build's daily puzzles beside the packs: this build reads its
  // own sections, changes them and writes the other one back untouched.
  writeAll(file(), text(R"({"format": "tintrail-progress", "version": 1, "sections": {
      "daily": {"calendar": {"2027-01-03": 3}, "streak": 4},
      "packs": {"first": {"open": 1, "next": 1, "stars": {"2": 1}}}}})"));
  // The section is called "daily", not the "dailies" that this build's codec reads, so it counts
  // as unknown and has to travel through the record from Load to Save.
  ProgressRecord r = ProgressFile::Load();
  EXPECT_EQ(r.bestStars("first", 2), 1);
  r.keepStars("first", 2, 3);
  ProgressFile::Save(r);
  nlohmann::json onDisk = nlohmann::json::parse(readAll(file()));
  // Compared as parsed JSON: the content must survive, but spacing may differ.
  EXPECT_EQ(onDisk["sections"]["daily"], nlohmann::json::parse(R"({"calendar": {"2027-01-03": 3}, "streak": 4})"));
  EXPECT_EQ(onDisk["sections"]["packs"]["first"]["stars"]["2"], 3);
}

TEST_F(ProgressFileTest, DamagedBooksAreKeptAsideAndPlayStartsFresh) {
  // Ends inside the open sections object, so each case that uses it adds one faulty section or
  // stops short.
  const std::string good = R"({"format": "tintrail-progress", "version": 1, "sections": {)";
  struct Case {
    const char* name;
    Bytes bytes;
  };
  std::vector<Case> cases = {
      {"cut off", text(good + R"("packs": {"first": {"open": 1,)")},
      {"not JSON", text("not a book\n")},
      {"empty", {}},
      {"another format", text(R"({"format": "settings", "version": 1, "sections": {}})")},
      {"no version", text(R"({"format": "tintrail-progress", "sections": {}})")},
      {"four stars", text(good + R"("packs": {"first": {"open": 1, "next": 1, "stars": {"2": 4}}}}})")},
      {"level 0", text(good + R"("packs": {"first": {"open": 1, "next": 1, "stars": {"0": 1}}}}})")},
      {"a section that is a list", text(good + R"("playing": []}})")},
      {"nested far too deep", text(std::string(5000, '['))},
      {"larger than the limit", Bytes(ProgressFile::kMaxFileBytes + 1, ' ')},
  };
  // Books set aside by earlier cases stay in the folder, so the number must rise with each case:
  // the third lands in .damaged-3 and overwrites nothing.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeAll(file(), c.bytes);
    // Cleared so that the log checks below can only match lines from this case.
    eng::Log::clear();
    expectFresh(ProgressFile::Load());
    std::string aside = file() + ".damaged-" + std::to_string(++n);
    EXPECT_EQ(readAll(aside), c.bytes) << "the old bytes are kept, untouched";
    EXPECT_TRUE(logHas("progress: ")) << "the log says why";
    EXPECT_TRUE(logHas("kept as " + aside));
    EXPECT_EQ(readAll(file()), encodeProgress(ProgressRecord{}));
    // The fresh book did reach the disk, so there is nothing to warn the player about.
    EXPECT_FALSE(UnsavedProgress::any());
  }
}

TEST_F(ProgressFileTest, ANewerBuildsBookIsLeftAloneAndPlayGoesOnInMemory) {
  // In version 1 a string for packs would be damage. The version must therefore be judged before
  // the sections, or this book would be moved aside.
  const Bytes newer = text(R"({"format": "tintrail-progress", "version": 2, "sections": {"packs": "changed"}})");
  writeAll(file(), newer);
  ProgressRecord r = ProgressFile::Load();
  expectFresh(r);
  EXPECT_TRUE(logHas("newer build (version 2"));
  r.keepStars("first", 1, 3);
  ProgressFile::Save(r);
  EXPECT_EQ(ProgressFile::Load().bestStars("first", 1), 3) << "this run keeps what it won";
  EXPECT_TRUE(ProgressFile::Unsaved());
  EXPECT_TRUE(UnsavedProgress::any()) << "the notice shows";
  EXPECT_EQ(readAll(file()), newer) << "never written over";
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"progress.json"}) << "nothing was moved aside";
}

TEST_F(ProgressFileTest, AfterAFailedSaveTheBookInMemoryIsTheTruth) {
  someProgress();
  const Bytes before = readAll(file());
  // Taken as a baseline, since the test cares only about how far the count rises.
  const int episodes = UnsavedProgress::episodes();
  {
    // Caps file growth at 64 bytes, less than this book needs, so writes fail while reads still
    // work. The limit is lifted at the end of the block.
    FullDisk full;
    ProgressRecord r = ProgressFile::Load();
    r.keepStars("sample", 2, 1);
    ProgressFile::Save(r);
    EXPECT_TRUE(ProgressFile::Unsaved());
    EXPECT_FALSE(SaveSystem::ProgressUnsaved()) << "the save file is not concerned";
    EXPECT_TRUE(UnsavedProgress::any());
    EXPECT_EQ(UnsavedProgress::episodes(), episodes + 1);
    // The file still holds the old bytes, so the star for level 2 can only come from the book in
    // memory.
    ProgressRecord again = ProgressFile::Load();
    EXPECT_EQ(again.bestStars("sample", 2), 1);
    again.keepStars("sample", 2, 2);  // tried again, fails again, still one episode
    ProgressFile::Save(again);
    EXPECT_EQ(UnsavedProgress::episodes(), episodes + 1);
    EXPECT_EQ(readAll(file()), before) << "the file on disk is never made worse";
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"progress.json"}) << "no temporary file left behind";
  }
  // Still the held book, with 2 stars on level 2 from the failed saves; the save below must write
  // those along with the new level 3.
  ProgressRecord r = ProgressFile::Load();
  r.keepStars("sample", 3, 1);
  ProgressFile::Save(r);  // room again: everything held is saved
  EXPECT_FALSE(UnsavedProgress::any());
  EXPECT_TRUE(logHas("progress: saved again"));
  // Decodes the file directly, because Load could answer from memory and hide a save that never
  // happened.
  ProgressDecodeResult onDisk = decodeProgress(readAll(file()));
  ASSERT_TRUE(onDisk.record) << onDisk.reason;
  EXPECT_EQ(onDisk.record->bestStars("sample", 2), 2);
  EXPECT_EQ(onDisk.record->bestStars("sample", 3), 1);
}

TEST_F(ProgressFileTest, AReadErrorNeverCostsTheBook) {
  someProgress();
  const Bytes good = readAll(file());
  for (const auto& e : trouble::readErrors()) {
    SCOPED_TRACE(e.name);
    // Drops the book held by the previous pass; otherwise Load would return that one and never
    // meet the fault.
    testing_support::resetProcessState();
    {
      trouble::Fault brief(e.step, e.err, "/progress.json", 2);  // the third try reads it
      EXPECT_EQ(ProgressFile::Load().bestStars("sample", 1), 3);
    }
    {
      // With no count given, the fault lasts to the end of the block and outlives the retries.
      trouble::Fault lasting(e.step, e.err, "/progress.json");
      ProgressRecord r = ProgressFile::Load();
      expectFresh(r);
      r.keepStars("first", 1, 1);
      ProgressFile::Save(r);  // held in memory: never written over the file
      EXPECT_EQ(ProgressFile::Load().bestStars("first", 1), 1);
    }
    // The fault is over by now, but the book stays unsaved: the file was never read, so its
    // contents must not be replaced.
    EXPECT_TRUE(ProgressFile::Unsaved());
    EXPECT_TRUE(logHas(std::strerror(e.err))) << "the log says why";
    EXPECT_TRUE(logHas("is left as it is"));
    EXPECT_EQ(readAll(file()), good);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"progress.json"}) << "nothing was moved aside";
  }
}

TEST_F(ProgressFileTest, SpecialFilesAreKeptAsideAndPlayStartsFresh) {
  for (const auto& special : trouble::specialFiles()) {
    SCOPED_TRACE(special.name);
    // An emptied folder on each pass keeps the expected name at .damaged-1.
    fs::remove_all(data());
    fs::create_directories(data());
    special.make(file());
    expectFresh(ProgressFile::Load());
    // symlink_status looks at the entry itself and does not follow a link, so even a dangling link
    // counts as kept, and the new book must be a real file, not a link to one.
    EXPECT_TRUE(fs::exists(fs::symlink_status(file() + ".damaged-1")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
    EXPECT_FALSE(UnsavedProgress::any());
  }
}

TEST_F(ProgressFileTest, TheSaveRecordKeepsItsSevenFieldsWhateverTheBookHolds) {
  Player p;
  p.LoadPLayer();
  p.coins = 40;
  p.current_level = 9;
  p.SavePlayer();
  someProgress();
  // A damaged book is the book's own trouble: the save stays as it is.
  writeAll(file(), text("{"));
  expectFresh(ProgressFile::Load());
  // The expected bytes are encoded again from the player in memory, so a change made to the save
  // by any of the book's steps above would show.
  EXPECT_EQ(readAll(data() + "/player.dat"), encodeSave(PlayerData(p)));
  Player q;
  q.LoadPLayer();
  EXPECT_EQ(q.current_level, 9);
  // Setting the damaged book aside must not do the same to the save beside it.
  EXPECT_FALSE(fs::exists(data() + "/player.dat.damaged-1"));
}
