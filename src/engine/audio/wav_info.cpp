#include "engine/audio/wav_info.h"

#include <cstring>
#include <fstream>

#include "engine/audio/header_bytes.h"

namespace eng {

namespace {

using header_bytes::le16;
using header_bytes::le32;
using header_bytes::readExact;

std::optional<WavInfo> fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<WavInfo> readWavInfo(std::istream& in, uint64_t size, std::string* error) {
  unsigned char head[12];
  if (size < 12 || !readExact(in, head, 12)) return fail(error, "too short for a WAV header");
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
    return fail(error, "not a RIFF/WAVE file");
  uint64_t riffEnd = 8ULL + le32(head + 4);
  if (riffEnd > size) return fail(error, "truncated: RIFF size is larger than the file");

  WavInfo info;
  bool haveFmt = false;
  uint64_t pos = 12;
  while (pos + 8 <= riffEnd) {
    unsigned char ch[8];
    if (!readExact(in, ch, 8)) return fail(error, "truncated chunk header");
    uint32_t len = le32(ch + 4);
    uint64_t body = pos + 8;
    if (body + len > riffEnd) return fail(error, "truncated: chunk runs past the end of the file");

    if (std::memcmp(ch, "fmt ", 4) == 0) {
      if (len < 16) return fail(error, "fmt chunk too short");
      unsigned char f[16];
      if (!readExact(in, f, 16)) return fail(error, "truncated fmt chunk");
      info.format = le16(f);
      info.channels = le16(f + 2);
      info.sampleRate = static_cast<int>(le32(f + 4) & 0x7fffffff);
      uint32_t byteRate = le32(f + 8);
      int blockAlign = le16(f + 12);
      info.bitsPerSample = le16(f + 14);
      if (info.format != 1 && info.format != 3 && info.format != 0xFFFE)
        return fail(error, "unsupported sample format " + std::to_string(info.format));
      if (info.channels < 1 || info.channels > 8) return fail(error, "bad channel count");
      if (info.sampleRate < 1000 || info.sampleRate > 384000) return fail(error, "bad sample rate");
      if (info.bitsPerSample % 8 != 0 || info.bitsPerSample < 8 || info.bitsPerSample > 32)
        return fail(error, "bad bits per sample");
      if (blockAlign != info.channels * info.bitsPerSample / 8 ||
          byteRate != static_cast<uint32_t>(info.sampleRate) * blockAlign)
        return fail(error, "inconsistent fmt chunk");
      haveFmt = true;
    } else if (std::memcmp(ch, "data", 4) == 0) {
      if (!haveFmt) return fail(error, "data chunk before fmt chunk");
      info.dataBytes = len;
      int blockAlign = info.channels * info.bitsPerSample / 8;
      info.seconds = static_cast<double>(len / blockAlign) / info.sampleRate;
      return info;
    }
    // Chunks are padded to an even length.
    pos = body + len + (len & 1);
    in.seekg(static_cast<std::streamoff>(pos));
    if (!in) return fail(error, "truncated chunk");
  }
  return fail(error, haveFmt ? "no data chunk" : "no fmt chunk");
}

std::optional<WavInfo> readWavInfo(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return fail(error, "cannot open '" + path + "'");
  auto end = in.tellg();
  if (end < 0) return fail(error, "cannot read '" + path + "'");
  in.seekg(0);
  return readWavInfo(in, static_cast<uint64_t>(end), error);
}

}  // namespace eng
