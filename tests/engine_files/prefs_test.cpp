// The preference store: integers by key in prefs.txt, damaged files kept.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "file_trouble.h"
#include "scratch.h"

namespace {

class PrefsTest : public Scratch {
 protected:
  std::string file() const { return dir() + "/prefs.txt"; }
};

}  // namespace

TEST_F(PrefsTest, AbsentKeysReadZeroAndValuesSurviveAReload) {
  EXPECT_FALSE(eng::Prefs::hasKey("sound"));
  EXPECT_EQ(eng::Prefs::getInt("sound"), 0);
  EXPECT_FALSE(fs::exists(file())) << "reading creates nothing";

  eng::Prefs::setInt("sound", 1);
  eng::Prefs::setInt("tutorial", -7);
  eng::Prefs::setInt("rate", 2147483647);
  eng::Prefs::setInt("IsMode", -2147483647 - 1);
  eng::Prefs::setInt("sound", 0);  // overwrites, still present

  eng::Prefs::reset();
  EXPECT_TRUE(eng::Prefs::hasKey("sound"));
  EXPECT_EQ(eng::Prefs::getInt("sound"), 0);
  EXPECT_EQ(eng::Prefs::getInt("tutorial"), -7);
  EXPECT_EQ(eng::Prefs::getInt("rate"), 2147483647);
  EXPECT_EQ(eng::Prefs::getInt("IsMode"), -2147483647 - 1);
  EXPECT_EQ(eng::Prefs::all().size(), 4u);
  EXPECT_EQ(slurp(file()), "tintrail-prefs 1\nIsMode -2147483648\nrate 2147483647\nsound 0\ntutorial -7\n");
}

TEST_F(PrefsTest, AnyKeyRoundTripsThroughTheFile) {
  const std::vector<std::string> keys = {"",           "with space",  "line\nbreak", "100%",       "a=b",
                                         "%41",        "tab\there",   "Zoë",         std::string("nul\0x", 5),
                                         "-leading"};
  int v = 0;
  for (const auto& k : keys) eng::Prefs::setInt(k, ++v);
  eng::Prefs::reset();
  v = 0;
  for (const auto& k : keys) {
    EXPECT_TRUE(eng::Prefs::hasKey(k)) << k;
    EXPECT_EQ(eng::Prefs::getInt(k), ++v) << k;
  }
  EXPECT_EQ(eng::Prefs::all().size(), keys.size());
  EXPECT_FALSE(logHas("prefs:")) << "the file read back cleanly";
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"garbage", std::string("\x01\x02\xff garbage", 11)},
      {"no header", "sound 1\n"},
      {"bad value", "tintrail-prefs 1\nsound one\n"},
      {"value out of range", "tintrail-prefs 1\nsound 99999999999\n"},
      {"unfinished line", "tintrail-prefs 1\nsound 1"},
      {"repeated key", "tintrail-prefs 1\nsound 1\nsound 0\n"},
      {"raw space in key", "tintrail-prefs 1\na b 1\n"},
      {"bad escape", "tintrail-prefs 1\n%4 1\n"},
      {"empty", ""},
  };
  int n = 0;
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    spit(file(), text);
    eng::Prefs::reset();
    eng::Log::clear();
    EXPECT_EQ(eng::Prefs::getInt("sound"), 0);
    EXPECT_TRUE(eng::Prefs::all().empty());
    std::string aside = dir() + "/prefs.damaged-" + std::to_string(++n);
    EXPECT_EQ(slurp(aside), text);
    EXPECT_TRUE(logHas("kept as " + aside));
    EXPECT_FALSE(fs::exists(file()));
    // The store works on: the next set writes a fresh, valid file.
    eng::Prefs::setInt("sound", 1);
    eng::Prefs::reset();
    EXPECT_EQ(eng::Prefs::getInt("sound"), 1);
  }
}

TEST_F(PrefsTest, UnwritableFolderKeepsValuesInMemory) {
  eng::App::setDataPath("/proc/self/tintrail-data");
  eng::Prefs::reset();
  eng::Prefs::setInt("sound", 1);
  EXPECT_EQ(eng::Prefs::getInt("sound"), 1);
  EXPECT_TRUE(logHas("prefs: not saved"));
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  const std::string good = "tintrail-prefs 1\nsound 1\ntutorial 1\n";
  for (const auto& e : trouble::readErrors()) {
    SCOPED_TRACE(e.name);
    spit(file(), good);
    {
      trouble::Fault brief(e.step, e.err, "/prefs.txt", 1);  // a moment's trouble: the retry reads it
      eng::Prefs::reset();
      EXPECT_EQ(eng::Prefs::getInt("tutorial"), 1);
    }
    trouble::Fault lasting(e.step, e.err, "/prefs.txt");
    eng::Prefs::reset();
    eng::Log::clear();
    EXPECT_FALSE(eng::Prefs::hasKey("tutorial"));
    eng::Prefs::setInt("sound", 0);  // kept in memory, not written
    EXPECT_EQ(eng::Prefs::getInt("sound"), 0);
    EXPECT_EQ(slurp(file()), good);
    EXPECT_TRUE(logHas("is left as it is"));
    EXPECT_FALSE(fs::exists(dir() + "/prefs.damaged-1"));
  }
}

TEST_F(PrefsTest, SpecialFileIsKeptAsideWithoutHanging) {
  int n = 0;
  for (const auto& special : trouble::specialFiles()) {
    SCOPED_TRACE(special.name);
    fs::remove_all(dir());
    fs::create_directory(dir());
    special.make(file());
    eng::Prefs::reset();
    EXPECT_EQ(eng::Prefs::getInt("sound"), 0);
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir() + "/prefs.damaged-1")));
    eng::Prefs::setInt("sound", 1);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
    ++n;
  }
  EXPECT_EQ(n, 6);
}

TEST_F(PrefsTest, TheWriterNeverGrowsTheFilePastWhatTheReaderTakes) {
  eng::Prefs::setInt("sound", 1);
  const std::string longKey(60000, 'k');
  int refusedAt = -1;
  for (int i = 0; i < 40 && refusedAt < 0; ++i) {
    eng::Prefs::setInt(longKey + std::to_string(i), i);
    if (!eng::Prefs::hasKey(longKey + std::to_string(i))) refusedAt = i;
  }
  ASSERT_GT(refusedAt, 0) << "the limit is 1 MiB: about seventeen 60 KB keys";
  EXPECT_TRUE(logHas("past its limit"));
  const std::string onDisk = slurp(file());
  EXPECT_LE(onDisk.size(), 1u << 20);
  // The last good file reads back whole, and small changes still save.
  eng::Prefs::setInt("sound", 0);
  eng::Prefs::reset();
  EXPECT_EQ(eng::Prefs::getInt("sound"), 0);
  EXPECT_EQ(eng::Prefs::all().size(), static_cast<size_t>(refusedAt) + 1);
  EXPECT_FALSE(logHas("kept as"));
}
