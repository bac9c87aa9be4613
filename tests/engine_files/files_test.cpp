// The engine's file services: atomic replace, bounded read, keeping a file
// aside and creating folders.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "engine/files/atomic_write.h"
#include "engine/files/bounded_read.h"
#include "engine/files/interrupted.h"
#include "engine/files/make_dirs.h"
#include "engine/files/move_aside.h"
#include "engine/files/stale_temporaries.h"
#include "file_trouble.h"
#include "scratch.h"

namespace {

class FilesTest : public Scratch {};

std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST_F(FilesTest, ReplaceCreatesAndReplacesWholeFiles) {
  std::string f = dir() + "/a.txt";
  ASSERT_TRUE(eng::replaceFileAtomically(f, std::string("first version, long")));
  EXPECT_EQ(slurp(f), "first version, long");
  ASSERT_TRUE(eng::replaceFileAtomically(f, std::string("second")));
  EXPECT_EQ(slurp(f), "second");
  ASSERT_TRUE(eng::replaceFileAtomically(f, std::string()));
  EXPECT_EQ(slurp(f), "");
  EXPECT_EQ(entries(dir()), std::vector<std::string>{"a.txt"}) << "no temporary file left";
}

TEST_F(FilesTest, FailedReplaceLeavesThePreviousFileAndNoTemporary) {
  std::string f = dir() + "/keep.txt";
  ASSERT_TRUE(eng::replaceFileAtomically(f, std::string("old contents")));

  // Root ignores folder permissions, so the write is made to fail the way a
  // full disk does: a file size limit stops write() part way.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto handler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  tiny.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  eng::FileResult r = eng::replaceFileAtomically(f, std::string("new contents that do not fit"));
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, handler);

  EXPECT_FALSE(r);
  EXPECT_NE(r.reason.find("cannot write"), std::string::npos) << r.reason;
  EXPECT_EQ(slurp(f), "old contents");
  EXPECT_EQ(entries(dir()), std::vector<std::string>{"keep.txt"});
}

TEST_F(FilesTest, ReplaceReportsAnUnusableFolder) {
  for (std::string target : {dir() + "/missing/a.txt", std::string("/proc/self/tintrail.txt"), dir() + "/"}) {
    SCOPED_TRACE(target);
    eng::FileResult r = eng::replaceFileAtomically(target, std::string("x"));
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.reason.empty());
  }
  // A folder in the target's place: the rename fails, the folder stays.
  fs::create_directory(dir() + "/taken");
  EXPECT_FALSE(eng::replaceFileAtomically(dir() + "/taken", std::string("x")));
  EXPECT_TRUE(fs::is_directory(dir() + "/taken"));
  EXPECT_EQ(entries(dir()), std::vector<std::string>{"taken"});
}

TEST_F(FilesTest, BoundedReadRefusesLargeFilesWithoutReadingThem) {
  std::string f = dir() + "/f";
  spit(f, "12345");
  eng::ReadResult r = eng::readFileBounded(f, 5);
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), "12345");
  EXPECT_EQ(eng::readFileBounded(f, 4).status, eng::ReadResult::Status::TooLarge);

  // A sparse 4 GiB file is refused at once: it is never read or held.
  fs::resize_file(f, 4ull << 30);
  r = eng::readFileBounded(f, 1 << 16);
  EXPECT_EQ(r.status, eng::ReadResult::Status::TooLarge);
  EXPECT_TRUE(r.bytes.empty());

  EXPECT_EQ(eng::readFileBounded(dir() + "/none", 10).status, eng::ReadResult::Status::NotFound);
  EXPECT_EQ(eng::readFileBounded(dir(), 10).status, eng::ReadResult::Status::NotRegular);
}

TEST_F(FilesTest, BoundedReadHoldsFilesOfUnknownSizeToTheLimit) {
  // /proc files report size 0 but have contents.
  eng::ReadResult small = eng::readFileBounded("/proc/self/status", 1 << 20);
  ASSERT_TRUE(small.ok()) << small.reason;
  EXPECT_GT(small.bytes.size(), 10u);
  EXPECT_EQ(eng::readFileBounded("/proc/self/status", 10).status, eng::ReadResult::Status::TooLarge);
}

TEST_F(FilesTest, MoveAsideTakesTheFirstFreeNumberAndReplacesNothing) {
  std::string f = dir() + "/prefs.txt";
  spit(f, "one");
  auto r1 = eng::moveAside(f);
  ASSERT_TRUE(r1.ok) << r1.reason;
  EXPECT_EQ(r1.newPath, f + ".damaged-1");

  spit(f + ".damaged-2", "older copy");
  spit(f, "two");
  auto r2 = eng::moveAside(f);
  ASSERT_TRUE(r2.ok) << r2.reason;
  EXPECT_EQ(r2.newPath, f + ".damaged-3");
  EXPECT_EQ(slurp(f + ".damaged-1"), "one");
  EXPECT_EQ(slurp(f + ".damaged-2"), "older copy");
  EXPECT_EQ(slurp(f + ".damaged-3"), "two");
  EXPECT_FALSE(fs::exists(f));

  spit(f, "three");
  auto r3 = eng::moveAside(f, dir() + "/prefs");
  ASSERT_TRUE(r3.ok) << r3.reason;
  EXPECT_EQ(r3.newPath, dir() + "/prefs.damaged-1");

  auto missing = eng::moveAside(dir() + "/nothing");
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.reason.empty());
}

TEST_F(FilesTest, MakeDirsCreatesParentsAndRefusesFilesInTheWay) {
  std::string deep = dir() + "/a/b/c";
  EXPECT_TRUE(eng::makeDirs(deep));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(eng::makeDirs(deep)) << "an existing folder is fine";
  EXPECT_TRUE(eng::makeDirs(deep + "/"));
  spit(dir() + "/file", "x");
  eng::FileResult r = eng::makeDirs(dir() + "/file/sub");
  EXPECT_FALSE(r);
  EXPECT_NE(r.reason.find("not a folder"), std::string::npos) << r.reason;
  EXPECT_FALSE(eng::makeDirs(""));
}

TEST_F(FilesTest, BoundedReadRefusesSpecialFilesWithoutBlocking) {
  // Each would block the open (a FIFO), never end (/dev/zero) or fail
  // confusingly; all are refused as not regular before anything is read.
  int n = 0;
  for (const auto& special : trouble::specialFiles()) {
    SCOPED_TRACE(special.name);
    std::string f = dir() + "/special-" + std::to_string(++n);
    special.make(f);
    eng::ReadResult r = eng::readFileBounded(f, 1 << 16);
    EXPECT_EQ(r.status, eng::ReadResult::Status::NotRegular) << r.reason;
    EXPECT_TRUE(r.unusable());
    EXPECT_TRUE(r.bytes.empty());
  }
}

TEST_F(FilesTest, BoundedReadTriesAFailedReadAgainAndNamesTheError) {
  std::string f = dir() + "/good.dat";
  spit(f, "good bytes");
  for (const auto& e : trouble::readErrors()) {
    SCOPED_TRACE(e.name);
    {
      trouble::Fault once(e.step, e.err, "/good.dat", 2);  // passes on the third try
      eng::ReadResult r = eng::readFileBounded(f, 100);
      ASSERT_TRUE(r.ok()) << r.reason;
      EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), "good bytes");
    }
    trouble::Fault always(e.step, e.err, "/good.dat");
    eng::ReadResult r = eng::readFileBounded(f, 100);
    EXPECT_EQ(r.status, eng::ReadResult::Status::Error);
    EXPECT_FALSE(r.unusable()) << "a failed read says nothing about the bytes";
    EXPECT_NE(r.reason.find(std::strerror(e.err)), std::string::npos) << r.reason;
    EXPECT_EQ(always.hits(), 3);
  }
  EXPECT_EQ(slurp(f), "good bytes");
}

TEST_F(FilesTest, AReadCutShortForGoodIsAnErrorNotASpin) {
  std::string f = dir() + "/good.dat";
  spit(f, "good bytes");
  {
    trouble::Fault some(eng::FileStep::Read, EINTR, "/good.dat", eng::kMaxInterruptedCalls - 1);
    eng::ReadResult r = eng::readFileBounded(f, 100);
    ASSERT_TRUE(r.ok()) << "a few signals are ridden out: " << r.reason;
  }
  trouble::Fault always(eng::FileStep::Read, EINTR, "/good.dat");
  eng::ReadResult r = eng::readFileBounded(f, 100);
  EXPECT_EQ(r.status, eng::ReadResult::Status::Error);
  EXPECT_NE(r.reason.find(std::strerror(EINTR)), std::string::npos) << r.reason;
  EXPECT_EQ(always.hits(), 3 * eng::kMaxInterruptedCalls) << "three reads, each tried a bounded number of times";
}

TEST_F(FilesTest, StaleTemporariesOfCutOffSavesAreRemovedAndNothingElse) {
  // A process that has ended: its temporary files can never be renamed.
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string live = std::to_string(::getppid());  // a running process, saving right now
  const std::string target = dir() + "/player.dat";
  spit(target, "the save");
  auto tmp = [&](const std::string& owner, int n) { return "player.dat.tmp-" + owner + "-" + std::to_string(n); };
  const std::vector<std::string> stale = {tmp(std::to_string(gone), 3), tmp(std::to_string(::getpid()), 0),
                                          tmp(live, 7)};
  const std::vector<std::string> kept = {tmp(live, 1),           "player.dat.tmp-abc-1", "player.dat.tmp-12",
                                         "player.dat.tmp-1-2x", "prefs.txt.tmp-" + std::to_string(gone) + "-1",
                                         "player.dat.damaged-1", "player.dat.tmp-" + std::to_string(gone) + "-"};
  for (const auto& n : stale) spit(dir() + "/" + n, "half");
  for (const auto& n : kept) spit(dir() + "/" + n, "other");
  fs::create_directory(dir() + "/" + tmp(std::to_string(gone), 9));  // a folder: not ours
  // The live process's older file is over a minute old: no save takes that long.
  fs::last_write_time(dir() + "/" + tmp(live, 7), fs::file_time_type::clock::now() - std::chrono::minutes(5));

  EXPECT_EQ(eng::removeStaleTemporaries(target), 3);
  std::vector<std::string> expected = kept;
  expected.push_back("player.dat");
  expected.push_back(tmp(std::to_string(gone), 9));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(dir()), expected);
  EXPECT_EQ(slurp(target), "the save");
  EXPECT_EQ(eng::removeStaleTemporaries(dir() + "/missing/player.dat"), 0);
}

TEST_F(FilesTest, SavingWhatTheFileAlreadyHoldsLeavesItUntouched) {
  std::string f = dir() + "/same.txt";
  ASSERT_TRUE(eng::replaceFileAtomically(f, std::string("record")));
  struct stat before;
  ASSERT_EQ(::stat(f.c_str(), &before), 0);
  ASSERT_TRUE(eng::replaceFileAtomically(f, std::string("record")));
  struct stat same;
  ASSERT_EQ(::stat(f.c_str(), &same), 0);
  EXPECT_EQ(same.st_ino, before.st_ino) << "not replaced: nothing to write or sync";
  // Other bytes of the same length still replace it.
  ASSERT_TRUE(eng::replaceFileAtomically(f, std::string("recorD")));
  EXPECT_EQ(slurp(f), "recorD");
  struct stat changed;
  ASSERT_EQ(::stat(f.c_str(), &changed), 0);
  EXPECT_NE(changed.st_ino, before.st_ino);
}
