// Save file costs: a whole save + reload against the same system calls done
// by hand, and the reader alone on the platform fixture.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/app/application.h"
#include "progress/save_codec.h"
#include "progress/save_system.h"

namespace {

// On the same disk as the build, like a real data folder (not tmpfs).
std::string scratchFolder(const char* name) {
  std::string dir = std::string(TINTRAIL_BENCH_SCRATCH) + "/" + name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

Player benchPlayer() {
  Player p = Player::Default();
  p.coins = 1530;
  p.current_level = 14;
  p.temp_level = 12;
  p.currentPlayer = 4;
  for (int32_t skin : {3, 7, 4, 1}) p.purchasedList->push_back(skin);
  return p;
}

// Each save changes the record (a coin more or less), so each one writes
// and syncs: saving what the file already holds writes nothing (below).
void BM_SaveAndLoadPlayer(benchmark::State& state) {
  eng::App::setDataPath(scratchFolder("save"));
  Player p = benchPlayer();
  SaveSystem::SavePlayer(p);
  int32_t want = p.coins;
  for (auto _ : state) {
    want = p.coins == 1530 ? 1531 : 1530;
    p.coins = want;
    SaveSystem::SavePlayer(p);
    p.LoadPLayer();
    benchmark::DoNotOptimize(p.coins);
  }
  if (p.coins != want) state.SkipWithError("round trip lost the record");
}
BENCHMARK(BM_SaveAndLoadPlayer)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();  // disk-bound: 2 s of wall time

// A save of the record the file already holds (the game saves after every
// step, changed or not): the file is read and compared, nothing is written.
void BM_SaveUnchangedPlayer(benchmark::State& state) {
  eng::App::setDataPath(scratchFolder("same"));
  Player p = benchPlayer();
  SaveSystem::SavePlayer(p);
  for (auto _ : state) {
    SaveSystem::SavePlayer(p);
    p.LoadPLayer();
    benchmark::DoNotOptimize(p.coins);
  }
  if (p.coins != 1530) state.SkipWithError("round trip lost the record");
}
BENCHMARK(BM_SaveUnchangedPlayer)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes through open, write, fsync, close, rename, open,
// read, close, with no encoding, decoding or checks; with `syncFolder`, also
// the folder sync that makes the rename itself durable.
void syscallFloor(benchmark::State& state, const char* folder, bool syncFolder) {
  const std::string dir = scratchFolder(folder);
  const std::string path = dir + "/player.dat", tmp = dir + "/player.dat.tmp";
  const std::vector<uint8_t> bytes = encodeSave(PlayerData(benchPlayer()));
  std::vector<uint8_t> back(bytes.size());
  for (auto _ : state) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) state.SkipWithError("write");
    ::fsync(fd);
    ::close(fd);
    ::rename(tmp.c_str(), path.c_str());
    if (syncFolder) {
      int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::fsync(dfd);
      ::close(dfd);
    }
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (::read(fd, back.data(), back.size()) != ssize_t(back.size())) state.SkipWithError("read");
    ::close(fd);
    benchmark::DoNotOptimize(back.data());
  }
}

void BM_SyscallFloor(benchmark::State& state) { syscallFloor(state, "floor", false); }
BENCHMARK(BM_SyscallFloor)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();  // disk-bound: 2 s of wall time

void BM_SyscallFloorWithFolderSync(benchmark::State& state) { syscallFloor(state, "floor-sync", true); }
BENCHMARK(BM_SyscallFloorWithFolderSync)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

std::vector<uint8_t> fixture() {
  std::ifstream f(std::string(TINTRAIL_FIXTURE_DIR) + "/platform_player.dat", std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

void BM_DecodeFixture(benchmark::State& state) {
  const std::vector<uint8_t> bytes = fixture();
  for (auto _ : state) {
    SaveDecodeResult r = decodeSave(bytes);
    if (!r.record) state.SkipWithError(r.reason.c_str());
    benchmark::DoNotOptimize(r.record->coins);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeFixture);

void BM_EncodePlayer(benchmark::State& state) {
  PlayerData d(benchPlayer());
  for (auto _ : state) {
    std::vector<uint8_t> b = encodeSave(d);
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_EncodePlayer);

}  // namespace
