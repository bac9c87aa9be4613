// The save file on disk: first start, loads and saves, damaged files kept
// aside, failed writes, and the reload pattern of the game's components.
#include "build_info.h"
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <sstream>

#include "progress/print_save.h"
#include "progress/saturating.h"
#include "progress/save_codec.h"
#include "progress/save_system.h"
#include "file_trouble.h"
#include "full_disk.h"
#include "progress/unsaved_progress.h"
#include "test_support.h"

namespace {

class SaveSystemTest : public ScratchFolder {
 protected:
  std::string file() const { return data() + "/player.dat"; }
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(data())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

void expectDefaults(const Player& p) {
  EXPECT_EQ(p.coins, 0);
  EXPECT_EQ(p.current_level, 1);
  EXPECT_EQ(p.temp_level, 1);
  EXPECT_EQ(p.currentPlayer, 0);
  EXPECT_EQ(p.levelspassed, 0);
  EXPECT_EQ(p.rateus, 0);
  ASSERT_TRUE(p.purchasedList);
  EXPECT_EQ(*p.purchasedList, std::vector<int32_t>{0});
}

int openFds() {
  int n = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

}  // namespace

TEST_F(SaveSystemTest, FirstStartWritesTheDefaultRecordAndReadsItBack) {
  EXPECT_EQ(SaveSystem::SavePath(), data() + "/player.dat");
  ASSERT_FALSE(fs::exists(file()));
  Player p;
  p.LoadPLayer();
  expectDefaults(p);
  // The file holds exactly the default record, and nothing else was left.
  SaveDecodeResult onDisk = readSaveFile(file());
  ASSERT_TRUE(onDisk.record) << onDisk.reason;
  EXPECT_EQ(readAll(file()), encodeSave(PlayerData(Player::Default())));
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"player.dat"});
}

TEST_F(SaveSystemTest, SaveThenLoadKeepsAllFields) {
  Player p;
  p.LoadPLayer();
  p.coins = 4321;
  p.current_level = 12;
  p.temp_level = 11;
  p.currentPlayer = 5;
  p.levelspassed = 3;
  p.rateus = -1;
  p.purchasedList->push_back(5);
  p.purchasedList->push_back(2);
  SaveSystem::SavePlayer(p);

  Player q;
  q.LoadPLayer();
  EXPECT_EQ(q.coins, 4321);
  EXPECT_EQ(q.current_level, 12);
  EXPECT_EQ(q.temp_level, 11);
  EXPECT_EQ(q.currentPlayer, 5);
  EXPECT_EQ(q.levelspassed, 3);
  EXPECT_EQ(q.rateus, -1);
  EXPECT_EQ(*q.purchasedList, (std::vector<int32_t>{0, 5, 2}));
  // Each load yields a list of its own.
  EXPECT_NE(q.purchasedList, p.purchasedList);
}

TEST_F(SaveSystemTest, SnapshotSharesTheListAndAFreshPlayerHasNone) {
  Player fresh;
  EXPECT_FALSE(fresh.purchasedList);
  EXPECT_EQ(fresh.coins, 0);
  EXPECT_EQ(fresh.current_level, 0);

  Player p;
  p.LoadPLayer();
  PlayerData d(p);
  EXPECT_EQ(d.purchasedList, p.purchasedList);
}

TEST_F(SaveSystemTest, NeverLoadedPlayerIsNotWrittenOverProgress) {
  Player p;
  p.LoadPLayer();
  p.coins = 900;
  p.SavePlayer();
  Player never;  // zeros and no list: saving it would wipe the progress
  SaveSystem::SavePlayer(never);
  EXPECT_TRUE(logHas("never loaded"));
  Player q;
  q.LoadPLayer();
  EXPECT_EQ(q.coins, 900);
}

TEST_F(SaveSystemTest, TwoPlayersReloadingBeforeChangesKeepBoth) {
  Player shop, menu;
  shop.LoadPLayer();
  menu.LoadPLayer();

  shop.LoadPLayer();
  shop.coins = 70;
  SaveSystem::SavePlayer(shop);

  menu.LoadPLayer();
  menu.currentPlayer = 3;
  SaveSystem::SavePlayer(menu);

  Player check;
  check.LoadPLayer();
  EXPECT_EQ(check.coins, 70);
  EXPECT_EQ(check.currentPlayer, 3);
}

TEST_F(SaveSystemTest, DamagedFilesAreKeptAsideAndTheGameStartsFresh) {
  Bytes good = encodeSave(PlayerData(Player::Default()));
  Bytes truncated(good.begin(), good.begin() + 40);
  std::string text = "not a save file\n";
  Bytes wrongClass = fixtureBytes();
  // "PlayerData" -> "PlayerDatb": the same shape for another class.
  wrongClass[105] = 'b';
  Bytes huge(SaveSystem::kMaxFileBytes + 1, 0);

  struct Case {
    const char* name;
    Bytes bytes;
  };
  std::vector<Case> cases = {{"truncated", truncated},
                             {"text", Bytes(text.begin(), text.end())},
                             {"another class", wrongClass},
                             {"empty", {}},
                             {"larger than 64 KiB", huge}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeAll(file(), c.bytes);
    eng::Log::clear();
    Player p;
    p.LoadPLayer();
    expectDefaults(p);
    ++n;
    std::string aside = file() + ".damaged-" + std::to_string(n);
    EXPECT_EQ(readAll(aside), c.bytes) << "the old bytes are kept, untouched";
    EXPECT_TRUE(logHas("kept as " + aside));
    EXPECT_EQ(eng::Log::size(), 1u) << "one line per damaged file";
    EXPECT_EQ(readAll(file()), good);
  }
}

TEST_F(SaveSystemTest, ANullSkinListKeepsTheOtherFieldsAndTheOriginalBytes) {
  Bytes original = nullListSave({250, 9, 4, 2, 3, 7});
  writeAll(file(), original);
  eng::Log::clear();
  Player p;
  p.LoadPLayer();
  EXPECT_EQ((std::vector<int32_t>{p.coins, p.current_level, p.temp_level, p.currentPlayer, p.levelspassed, p.rateus}),
            (std::vector<int32_t>{250, 9, 4, 2, 3, 7}));
  ASSERT_TRUE(p.purchasedList);
  EXPECT_EQ(*p.purchasedList, std::vector<int32_t>{0});
  std::string aside = file() + ".damaged-1";
  EXPECT_EQ(readAll(aside), original);
  EXPECT_EQ(eng::Log::size(), 1u);
  EXPECT_TRUE(logHas("purchasedList is null; kept as " + aside));
  // The mended record is the file now: the next load reads it quietly.
  EXPECT_EQ(readAll(file()), encodeSave(PlayerData(p)));
  Player again;
  again.LoadPLayer();
  EXPECT_EQ(again.coins, 250);
  EXPECT_EQ(eng::Log::size(), 1u);
}

TEST_F(SaveSystemTest, OversizedFileIsRefusedWithoutReadingIt) {
  // A sparse 1 GiB file: reading it whole would be slow and huge.
  fs::create_directories(data());
  { std::ofstream(file()).put('x'); }
  fs::resize_file(file(), 1ull << 30);
  Player p;
  p.LoadPLayer();
  expectDefaults(p);
  EXPECT_EQ(fs::file_size(file() + ".damaged-1"), 1ull << 30);
  EXPECT_TRUE(logHas("larger than 65536 bytes"));
}

TEST_F(SaveSystemTest, AfterAFailedSaveTheRecordInMemoryIsTheTruth) {
  Player p;
  p.LoadPLayer();
  p.coins = 55;
  p.SavePlayer();
  const Bytes before = readAll(file());
  {
    FullDisk full;
    // A won level: every component that reloads sees the change.
    p.LoadPLayer();
    p.current_level = 2;
    p.temp_level = 2;
    SaveSystem::SavePlayer(p);
    EXPECT_TRUE(SaveSystem::ProgressUnsaved());
    Player menu;
    menu.LoadPLayer();
    EXPECT_EQ(menu.current_level, 2);
    EXPECT_EQ(menu.coins, 55);
    EXPECT_NE(menu.purchasedList, p.purchasedList) << "each load still yields a list of its own";
    menu.coins = 60;  // saving is tried again, and fails again
    SaveSystem::SavePlayer(menu);
    Player level;
    level.LoadPLayer();
    EXPECT_EQ(level.coins, 60);
    EXPECT_EQ(level.temp_level, 2);
    EXPECT_EQ(readAll(file()), before) << "the file on disk is never made worse";
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"player.dat"}) << "no temporary file left behind";
  }
  int notSaved = 0;
  for (const auto& l : eng::Log::since(0)) notSaved += l.find("save: not saved: cannot write") != std::string::npos;
  EXPECT_EQ(notSaved, 1) << "logged once, not at every change";

  // Room again: the next change saves everything held in memory.
  Player shop;
  shop.LoadPLayer();
  shop.currentPlayer = 1;
  SaveSystem::SavePlayer(shop);
  EXPECT_FALSE(SaveSystem::ProgressUnsaved());
  SaveDecodeResult onDisk = readSaveFile(file());
  ASSERT_TRUE(onDisk.record) << onDisk.reason;
  EXPECT_EQ(onDisk.record->coins, 60);
  EXPECT_EQ(onDisk.record->current_level, 2);
  EXPECT_EQ(onDisk.record->currentPlayer, 1);
  EXPECT_TRUE(logHas("save: saved again"));
}

TEST_F(SaveSystemTest, AFailedFirstSaveStillStartsTheGame) {
  FullDisk full;
  Player p;
  p.LoadPLayer();
  expectDefaults(p);
  p.coins = 7;
  SaveSystem::SavePlayer(p);
  Player q;
  q.LoadPLayer();
  EXPECT_EQ(q.coins, 7);
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SaveSystemTest, UnusableDataFolderDoesNotStopTheGame) {
  // The data folder's path is taken by a regular file: nothing can be
  // created there. The game plays on a record held in memory.
  writeAll(data(), Bytes{'x'});
  eng::App::setDataPath(data());
  Player p;
  p.LoadPLayer();
  expectDefaults(p);
  EXPECT_TRUE(logHas("cannot open " + data() + "/player.dat"));
  p.coins = 10;
  p.SavePlayer();
  Player q;
  q.LoadPLayer();
  EXPECT_EQ(q.coins, 10);
  EXPECT_EQ(readAll(data()), Bytes{'x'});
  // Another data folder is another save file: nothing held carries over.
  eng::App::setDataPath(root_ + "/other");
  Player r;
  r.LoadPLayer();
  expectDefaults(r);
  EXPECT_FALSE(SaveSystem::ProgressUnsaved());
}

TEST_F(SaveSystemTest, AReadErrorNeverCostsTheProgress) {
  Player p;
  p.LoadPLayer();
  p.coins = 23;
  p.current_level = 6;
  p.temp_level = 6;
  p.SavePlayer();
  const Bytes good = readAll(file());
  for (const auto& e : trouble::readErrors()) {
    SCOPED_TRACE(e.name);
    testing_support::resetProcessState();
    {
      trouble::Fault brief(e.step, e.err, "/player.dat", 2);  // the third try reads it
      Player q;
      q.LoadPLayer();
      EXPECT_EQ(q.coins, 23);
      EXPECT_EQ(q.current_level, 6);
    }
    {
      trouble::Fault lasting(e.step, e.err, "/player.dat");
      Player q;
      q.LoadPLayer();
      expectDefaults(q);
      q.coins = 3;
      SaveSystem::SavePlayer(q);  // held in memory: never written over the file
      Player r;
      r.LoadPLayer();
      EXPECT_EQ(r.coins, 3);
    }
    EXPECT_TRUE(SaveSystem::ProgressUnsaved());
    EXPECT_TRUE(logHas(std::strerror(e.err))) << "the log says why";
    EXPECT_TRUE(logHas("is left as it is"));
    EXPECT_EQ(readAll(file()), good);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"player.dat"}) << "nothing was moved aside";
  }
  // The next run reads the file again, with all its progress.
  testing_support::resetProcessState();
  Player next;
  next.LoadPLayer();
  EXPECT_EQ(next.coins, 23);
  EXPECT_EQ(next.current_level, 6);
}

TEST_F(SaveSystemTest, SpecialFilesAreKeptAsideAndTheGameStartsFresh) {
  for (const auto& special : trouble::specialFiles()) {
    SCOPED_TRACE(special.name);
    fs::remove_all(data());
    fs::create_directories(data());
    special.make(file());
    Player p;
    p.LoadPLayer();
    expectDefaults(p);
    EXPECT_TRUE(fs::exists(fs::symlink_status(file() + ".damaged-1")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
    EXPECT_FALSE(SaveSystem::ProgressUnsaved());

    std::ostringstream out, err;  // and the decoder never hangs on one either
    fs::remove(file());
    special.make(file());
    EXPECT_FALSE(printSaveFile(file(), out, err));
    EXPECT_NE(err.str().find(file()), std::string::npos) << err.str();
  }
}

TEST_F(SaveSystemTest, FileHandlesAreReleasedOnEveryPath) {
  Player p;
  p.LoadPLayer();  // creates the file
  const int before = openFds();
  for (const Bytes& b : {Bytes{1, 2, 3}, encodeSave(PlayerData(Player::Default()))}) {
    writeAll(file(), b);
    p.LoadPLayer();
    p.SavePlayer();
  }
  EXPECT_EQ(openFds(), before);
}

TEST(PlayerCounters, SaturateInsteadOfWrapping) {
  Player p;
  p.coins = INT32_MAX - 5;
  p.AddCoins(100);
  EXPECT_EQ(p.coins, INT32_MAX);
  p.AddCoins(-10);
  EXPECT_EQ(p.coins, INT32_MAX - 10);
  p.levelspassed = INT32_MAX;
  p.AddLevelsPassed(1);
  EXPECT_EQ(p.levelspassed, INT32_MAX);
  p.rateus = -1;
  p.AddRateUs(1);
  EXPECT_EQ(p.rateus, 0);
  EXPECT_EQ(SaturatingAdd(INT32_MIN, -1), INT32_MIN);
}

TEST_F(SaveSystemTest, PrintSaveShowsTheRecordOrTheReason) {
  std::ostringstream out, err;
  std::string fixture = std::string(TINTRAIL_SOURCE_TESTS) + "/progress/fixtures/platform_player.dat";
  EXPECT_TRUE(printSaveFile(fixture, out, err));
  EXPECT_EQ(out.str(),
            "{\"coins\":1234,\"current_level\":7,\"temp_level\":5,\"currentPlayer\":3,\"levelspassed\":2,"
            "\"rateus\":-1,\"purchasedList\":[0,3]}\n");
  EXPECT_EQ(err.str(), "");

  writeAll(file(), Bytes{0, 1, 2});
  std::ostringstream out2, err2;
  EXPECT_FALSE(printSaveFile(file(), out2, err2));
  EXPECT_EQ(out2.str(), "");
  EXPECT_NE(err2.str().find("truncated"), std::string::npos) << err2.str();
  EXPECT_TRUE(fs::exists(file())) << "printing never moves the file";
}
