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

TEST_F(SaveSystemTest, FailedWriteKeepsThePreviousFile) {
  Player p;
  p.LoadPLayer();
  p.coins = 55;
  p.SavePlayer();
  const Bytes before = readAll(file());

  // We run as root, so a read-only folder would not stop the write. A file
  // size limit does, the way a full disk does: write() fails part way.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  tiny.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  p.coins = 56;
  p.SavePlayer();
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(readAll(file()), before);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"player.dat"}) << "no temporary file left behind";
  EXPECT_TRUE(logHas("save: not saved: cannot write"));
  // The game goes on with what it holds in memory.
  EXPECT_EQ(p.coins, 56);
  Player q;
  q.LoadPLayer();
  EXPECT_EQ(q.coins, 55);
}

TEST_F(SaveSystemTest, UnusableDataFolderDoesNotStopTheGame) {
  // The data folder's path is taken by a regular file: nothing can be
  // created there. Loads fall back to the defaults in memory.
  writeAll(data(), Bytes{'x'});
  eng::App::setDataPath(data());
  Player p;
  p.LoadPLayer();
  expectDefaults(p);
  p.coins = 10;
  p.LoadPLayer();  // still unusable: keeps what it holds
  EXPECT_EQ(p.coins, 10);
  EXPECT_TRUE(logHas("cannot open " + data() + "/player.dat"));
  p.SavePlayer();
  EXPECT_TRUE(logHas("save: not saved"));
  EXPECT_EQ(readAll(data()), Bytes{'x'});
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
  EXPECT_EQ(printSaveFile(fixture, out, err), 0);
  EXPECT_EQ(out.str(),
            "{\"coins\":1234,\"current_level\":7,\"temp_level\":5,\"currentPlayer\":3,\"levelspassed\":2,"
            "\"rateus\":-1,\"purchasedList\":[0,3]}\n");
  EXPECT_EQ(err.str(), "");

  writeAll(file(), Bytes{0, 1, 2});
  std::ostringstream out2, err2;
  EXPECT_EQ(printSaveFile(file(), out2, err2), 5);
  EXPECT_EQ(out2.str(), "");
  EXPECT_NE(err2.str().find("truncated"), std::string::npos) << err2.str();
  EXPECT_TRUE(fs::exists(file())) << "printing never moves the file";
}
