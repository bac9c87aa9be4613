// SDL_mixer output on SDL's "dummy" audio driver: the mixer really runs,
// with no sound card. The device opens on a thread of its own; waitOpen
// takes it as a frame would.
#include "engine/backend/sdl/sdl_audio_out.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>

#include "build_info.h"
#include "engine/app/log.h"
#include "env_guard.h"
#include "render_test_util.h"

using namespace eng;

namespace {

// A 16-bit mono sine of `seconds` at 22050 Hz.
void writeTone(const std::string& path, double seconds) {
  const uint32_t rate = 22050, n = static_cast<uint32_t>(rate * seconds);
  std::string s = "RIFF";
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  put(36 + n * 2, 4);
  s += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(rate, 4);
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  s += "data";
  put(n * 2, 4);
  for (uint32_t i = 0; i < n; ++i)
    put(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))), 2);
  std::ofstream(path, std::ios::binary) << s;
}

class AudioOut : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("SDL_AUDIODRIVER", "dummy");
    writeTone(dir_.path() + "/tone.wav", 0.05);
    writeTone(dir_.path() + "/long.wav", 30);
  }
  rt::EnvGuard env_;
  rt::ScratchDir dir_;
};

TEST_F(AudioOut, PlaysLoopsAndStopsVoices) {
  SdlAudioOut out(dir_.path());
  ASSERT_TRUE(out.waitOpen()) << SDL_GetError();
  out.play(0, "long.wav", false, 1.f);
  out.play(3, "tone.wav", true, 0.5f);
  EXPECT_TRUE(out.playing(0));
  EXPECT_TRUE(out.playing(3));
  EXPECT_FALSE(out.playing(1));
  out.setMasterVolume(0.f);  // muted is not stopped
  EXPECT_TRUE(out.playing(3));
  out.stop(0);
  EXPECT_FALSE(out.playing(0));
  EXPECT_TRUE(out.playing(3));

  // A short clip that does not loop ends by itself (the dummy device keeps
  // real time); the looping one goes on.
  out.play(1, "tone.wav", false, 1.f);
  for (int i = 0; i < 300 && out.playing(1); ++i) SDL_Delay(10);
  EXPECT_FALSE(out.playing(1));
  EXPECT_TRUE(out.playing(3));
}

TEST_F(AudioOut, BadClipsAndVoicesAreIgnoredAndLoggedOnce) {
  SdlAudioOut out(dir_.path());
  ASSERT_TRUE(out.waitOpen());
  std::ofstream(dir_.path() + "/junk.wav") << "not a sound";
  size_t before = Log::size();
  for (int i = 0; i < 2; ++i) {
    out.play(0, "junk.wav", false, 1.f);
    out.play(0, "missing.wav", false, 1.f);
    out.play(0, "../tone.wav", false, 1.f);
  }
  EXPECT_FALSE(out.playing(0));
  EXPECT_EQ(Log::since(before).size(), 3u);
  out.play(-1, "tone.wav", false, 1.f);
  out.play(SdlAudioOut::kMaxVoices, "tone.wav", false, 1.f);
  out.stop(1000);
  EXPECT_FALSE(out.playing(-1));
  out.play(40, "tone.wav", true, 1.f);  // beyond the first channels: more are made
  EXPECT_TRUE(out.playing(40));
}

TEST_F(AudioOut, TheGamesOggVorbisSoundsPlayAndADamagedCopyIsRefused) {
  size_t before = Log::size();
  {
    SdlAudioOut game(TINTRAIL_SOURCE_CONTENT);
    ASSERT_TRUE(game.waitOpen());
    game.play(0, "sounds/back.ogg", false, 1.f);
    game.play(1, "sounds/click.ogg", false, 1.f);
    EXPECT_TRUE(game.playing(0));
    EXPECT_TRUE(game.playing(1));
    EXPECT_EQ(Log::since(before).size(), 0u);
  }

  // One byte changed in the middle of the music: its page no longer checks.
  std::ifstream in(std::string(TINTRAIL_SOURCE_CONTENT) + "/sounds/back.ogg", std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
  std::ofstream(dir_.path() + "/damaged.ogg", std::ios::binary) << bytes;
  SdlAudioOut out(dir_.path());
  out.waitOpen();
  out.play(0, "damaged.ogg", false, 1.f);
  EXPECT_FALSE(out.playing(0));
  ASSERT_EQ(Log::since(before).size(), 1u);
  EXPECT_NE(Log::since(before)[0].find("checksum"), std::string::npos);
}

// A long clip is streamed, one at a time: another long one meanwhile is
// decoded and sounds beside it, and each voice stops alone.
TEST_F(AudioOut, LongClipsShareOneStream) {
  writeTone(dir_.path() + "/music.wav", 5);
  SdlAudioOut out(dir_.path());
  ASSERT_TRUE(out.waitOpen());
  out.play(0, "long.wav", true, 0.5f);
  EXPECT_TRUE(out.mixer()->PlayingMusic());
  out.play(1, "long.wav", true, 1.f);
  EXPECT_TRUE(out.playing(0));
  EXPECT_TRUE(out.playing(1));
  out.setMasterVolume(0.5f);
  EXPECT_EQ(out.mixer()->VolumeMusic(-1), MIX_MAX_VOLUME / 4);  // the voice's volume times the master's
  out.stop(0);
  EXPECT_FALSE(out.playing(0));
  EXPECT_FALSE(out.mixer()->PlayingMusic());
  EXPECT_TRUE(out.playing(1));
  out.play(2, "music.wav", false, 1.f);  // the stream is free again
  EXPECT_TRUE(out.mixer()->PlayingMusic());
  out.play(2, "tone.wav", true, 1.f);  // a short clip takes the voice off the stream
  EXPECT_FALSE(out.mixer()->PlayingMusic());
  EXPECT_TRUE(out.playing(2));
  out.stop(1);
  EXPECT_FALSE(out.playing(1));
}

TEST_F(AudioOut, WithoutADeviceItSaysSoOnceAndStaysSilent) {
  env_.set("SDL_AUDIODRIVER", "no-such-driver");
  size_t before = Log::size();
  SdlAudioOut out(dir_.path());
  out.play(0, "tone.wav", true, 1.f);  // waits, then is dropped
  EXPECT_FALSE(out.waitOpen());
  out.play(0, "tone.wav", true, 1.f);
  out.setMasterVolume(1.f);
  out.stop(0);
  EXPECT_FALSE(out.playing(0));
  EXPECT_EQ(Log::since(before).size(), 1u);
}

// A machine without the mixer's library runs silent, with one line that
// names what is missing, shown even without --log.
TEST_F(AudioOut, WithoutTheMixerLibraryItSaysSoOnceAndStaysSilent) {
  size_t before = Log::size();
  testing::internal::CaptureStderr();
  {
    SdlAudioOut out(dir_.path(), "libno-such-mixer.so.0");
    out.play(0, "tone.wav", true, 1.f);
    EXPECT_FALSE(out.waitOpen());
    out.play(1, "tone.wav", true, 1.f);
    out.prepare("tone.wav");
    EXPECT_FALSE(out.playing(0) || out.playing(1));
  }
  std::string err = testing::internal::GetCapturedStderr();
  std::vector<std::string> lines = Log::since(before);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("SDL_mixer could not be loaded"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("libno-such-mixer.so.0"), std::string::npos) << lines[0];
  EXPECT_EQ(err, lines[0] + "\n");
}

// What is asked for while the device opens waits for it: each voice's last
// request, the music from its start, a one-shot only if it is not stale;
// a stopped voice stays silent and the master volume holds.
TEST_F(AudioOut, RequestsBeforeTheDeviceIsOpenWaitForIt) {
  writeTone(dir_.path() + "/mid.wav", 2);
  for (bool stale : {false, true}) {
    SCOPED_TRACE(stale ? "one-shot asked long before" : "one-shot asked just before");
    auto asked = std::chrono::steady_clock::now();
    SdlAudioOut out(dir_.path());
    EXPECT_FALSE(out.active());  // taken by a frame (update) or waitOpen only
    out.play(0, "tone.wav", true, 1.f);
    out.play(1, "mid.wav", false, 1.f);
    out.play(2, "tone.wav", true, 1.f);
    out.stop(2);
    out.play(3, "tone.wav", false, 1.f);
    out.play(3, "long.wav", true, 0.5f);  // the last request counts
    out.setMasterVolume(0.5f);
    if (stale) SDL_Delay(static_cast<Uint32>(SdlAudioOut::kLateSeconds * 1000) + 50);
    ASSERT_TRUE(out.waitOpen());
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    EXPECT_TRUE(out.playing(0));
    // A one-shot plays late only within kLateSeconds (a loaded machine may
    // take that long to open the device even when not told to wait).
    EXPECT_EQ(out.playing(1), waited <= SdlAudioOut::kLateSeconds && !stale);
    EXPECT_FALSE(out.playing(2));
    EXPECT_TRUE(out.playing(3));
    EXPECT_TRUE(out.mixer()->PlayingMusic());  // voice 3's long loop is streamed
    EXPECT_EQ(out.mixer()->VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  }
}

}  // namespace
