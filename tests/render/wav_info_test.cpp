// WAV header reading on files built byte by byte: good, damaged, hostile.
#include "engine/audio/wav_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "render_test_util.h"

using namespace eng;

namespace {

void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}

struct WavSpec {
  uint16_t format = 1, channels = 2;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  uint32_t dataBytes = 22050 * 4 / 2;  // half a second
  bool extraChunk = false;              // a "LIST" chunk of odd length before the data
};

std::string makeWav(const WavSpec& w) {
  std::string body = "WAVE";
  body += "fmt ";
  put32(body, 16);
  put16(body, w.format);
  put16(body, w.channels);
  put32(body, w.rate);
  put32(body, w.rate * w.channels * (w.bits / 8));
  put16(body, static_cast<uint16_t>(w.channels * (w.bits / 8)));
  put16(body, w.bits);
  if (w.extraChunk) {
    body += "LIST";
    put32(body, 3);
    body += "abc";
    body.push_back('\0');  // pad byte
  }
  body += "data";
  put32(body, w.dataBytes);
  body.append(w.dataBytes, '\0');
  std::string file = "RIFF";
  put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

std::optional<WavInfo> parse(const std::string& bytes, std::string* err) {
  std::istringstream in(bytes);
  return readWavInfo(in, bytes.size(), err);
}

TEST(WavInfo, ReadsFormatAndDuration) {
  std::string err;
  auto info = parse(makeWav({}), &err);
  ASSERT_TRUE(info) << err;
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->sampleRate, 22050);
  EXPECT_EQ(info->bitsPerSample, 16);
  EXPECT_DOUBLE_EQ(info->seconds, 0.5);

  WavSpec mono8;
  mono8.channels = 1;
  mono8.bits = 8;
  mono8.rate = 8000;
  mono8.dataBytes = 2000;
  mono8.extraChunk = true;
  info = parse(makeWav(mono8), &err);
  ASSERT_TRUE(info) << err;
  EXPECT_DOUBLE_EQ(info->seconds, 0.25);
}

TEST(WavInfo, ReadsAFileFromDisk) {
  rt::ScratchDir dir;
  std::string path = dir.path() + "/a.wav";
  std::ofstream(path, std::ios::binary) << makeWav({});
  std::string err;
  auto info = readWavInfo(path, &err);
  ASSERT_TRUE(info) << err;
  EXPECT_DOUBLE_EQ(info->seconds, 0.5);
  EXPECT_FALSE(readWavInfo(dir.path() + "/missing.wav", &err));
  EXPECT_NE(err.find("missing.wav"), std::string::npos);
}

TEST(WavInfo, RefusesDamagedAndHostileHeaders) {
  std::string good = makeWav({});
  auto patched = [&](size_t at, uint32_t v) {
    std::string s = good;
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
  };
  const size_t kRiffSize = 4, kFmtChannels = 22, kDataSize = 40;
  WavSpec zeroRate, badBits, adpcm;
  zeroRate.rate = 0;
  badBits.bits = 12;
  adpcm.format = 2;
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"header only", good.substr(0, 11)},
      {"wrong magic", "RIFX" + good.substr(4)},
      {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
      {"truncated data", good.substr(0, good.size() - 100)},
      {"huge RIFF size", patched(kRiffSize, 0xFFFFFFFFu)},
      {"huge data size", patched(kDataSize, 0xFFFFFFF0u)},
      {"zero channels", patched(kFmtChannels, 0) },
      {"zero sample rate", makeWav(zeroRate)},
      {"12-bit samples", makeWav(badBits)},
      {"compressed format", makeWav(adpcm)},
      {"no data chunk", good.substr(0, 36)},
  };
  for (const Case& c : cases) {
    std::string bytes = c.bytes;
    if (std::string(c.name) == "no data chunk") {  // keep the RIFF size honest
      bytes.replace(4, 4, std::string("\x1c\0\0\0", 4));
    }
    std::string err;
    EXPECT_FALSE(parse(bytes, &err)) << c.name;
    EXPECT_FALSE(err.empty()) << c.name;
  }
}

}  // namespace
