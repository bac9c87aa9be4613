// Ogg Vorbis header reading on the game's own sounds and on damaged copies
// of one: what the content loader and the mixer's gate rely on.
#include "engine/audio/ogg_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "build_info.h"
#include "engine/audio/sound_info.h"
#include "render_test_util.h"

using namespace eng;

namespace {

std::string sound(const std::string& name) { return std::string(TINTRAIL_SOURCE_CONTENT) + "/sounds/" + name; }

// A file that can't be opened gives an empty string, not an error.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parses from memory, so a damaged copy needs no file; the size passed is that of the damaged
// bytes.
std::optional<OggVorbisInfo> parse(const std::string& bytes, std::string* err) {
  std::istringstream in(bytes);
  return readOggVorbisInfo(in, bytes.size(), err);
}

// Offsets of every page ("OggS") in a file.
std::vector<size_t> pages(const std::string& s) {
  std::vector<size_t> at;
  // Searches for the bytes alone, so the same four letters inside sound data would count as a page
  // too.
  for (size_t p = s.find("OggS"); p != std::string::npos; p = s.find("OggS", p + 1)) at.push_back(p);
  return at;
}

TEST(OggInfo, ReadsTheGamesSoundsToTheSample) {
  // The generator's sample counts: mono 22050 Hz, click 1544 samples, back 8 s.
  struct Want {
    const char* file;
    uint64_t samples;
  } wants[] = {{"click.ogg", 1544}, {"back.ogg", 176400}, {"coin.ogg", 8820}};
  for (const Want& w : wants) {
    SCOPED_TRACE(w.file);
    std::string err;
    auto info = parse(bytesOf(sound(w.file)), &err);
    ASSERT_TRUE(info) << err;
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->samples, w.samples);
    // Length follows from the sample count: 176400 / 22050 is 8 seconds for back.ogg.
    EXPECT_DOUBLE_EQ(info->seconds, w.samples / 22050.0);
    // The general reader, given the path, must agree with the Ogg reader given the bytes.
    auto common = readSoundInfo(sound(w.file), &err);
    ASSERT_TRUE(common) << err;
    EXPECT_DOUBLE_EQ(common->seconds, info->seconds);
  }
}

TEST(OggInfo, RefusesDamagedAndHostileFiles) {
  const std::string good = bytesOf(sound("back.ogg"));
  const std::vector<size_t> at = pages(good);
  // The cases below index up to at[3], and leaving out page 2 needs the start of page 3.
  ASSERT_GE(at.size(), 4u);
  auto flipped = [&](size_t offset) {
    std::string s = good;
    // Flips a single bit, so the byte always differs while the file keeps its length. An Ogg page
    // carries a checksum over its header and data, which makes so small a change detectable.
    s[offset] = static_cast<char>(s[offset] ^ 0x40);
    return s;
  };
  // Joins the bytes before page k to those from page k + 1, so k can't be the last page. The
  // remaining pages stay intact; only their sequence numbers show the gap.
  auto withoutPage = [&](size_t k) { return good.substr(0, at[k]) + good.substr(at[k + 1]); };
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not Ogg", "RIFF" + good.substr(4)},
      {"cut inside a page header", good.substr(0, 20)},
      {"cut inside the first page", good.substr(0, 40)},
      {"cut before the last page", good.substr(0, at.back())},
      {"cut inside the last page", good.substr(0, good.size() - 10)},
      {"a byte of sound data changed", flipped(at[3] + 100)},
      {"a page's length changed", flipped(at[2] + 27)},
      {"the identification header changed", flipped(at[0] + 28 + 1)},
      {"a page left out", withoutPage(2)},
      {"garbage after a page", good.substr(0, at[2]) + "junk" + good.substr(at[2])},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(parse(c.bytes, &err)) << c.name;
    // Every refusal must also give a reason; err is new for each case, so an earlier message can't
    // satisfy this.
    EXPECT_FALSE(err.empty()) << c.name;
  }
}

TEST(SoundInfo, TellsWavFromOggAndRefusesTheRest) {
  rt::ScratchDir dir;
  std::string err;
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read. The .ogg name must not decide: the content does.
  std::ofstream(dir.path() + "/text.ogg") << "hello, not a sound";
  EXPECT_FALSE(readSoundInfo(dir.path() + "/text.ogg", &err));
  EXPECT_EQ(err, "not a WAV or Ogg Vorbis file");
  EXPECT_FALSE(readSoundInfo(dir.path() + "/missing.ogg", &err));
  // err still held the previous message before this call, so finding the file name shows it was
  // replaced.
  EXPECT_NE(err.find("missing.ogg"), std::string::npos);
  // Three bytes, one short of the four-letter RIFF tag.
  std::ofstream(dir.path() + "/short.wav") << "RIF";
  EXPECT_FALSE(readSoundInfo(dir.path() + "/short.wav", &err));
}

}  // namespace
