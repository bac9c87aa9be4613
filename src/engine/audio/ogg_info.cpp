#include "engine/audio/ogg_info.h"

#include <array>
#include <cstring>
#include <vector>

#include "engine/audio/header_bytes.h"

namespace eng {

namespace {

constexpr size_t kPageHeader = 27;
constexpr unsigned char kBeginsStream = 0x02, kEndsStream = 0x04;

using header_bytes::le32;
using header_bytes::le64;
using header_bytes::readExact;

// Ogg's page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, from 0.
// Eight bytes a step (a table per byte's place): every page of every sound
// a scene names is checked when the scene is read, a few hundred KB.
uint32_t oggCrc(const unsigned char* p, size_t n, uint32_t crc) {
  static const std::array<std::array<uint32_t, 256>, 8> table = [] {
    std::array<std::array<uint32_t, 256>, 8> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[0][i] = r;
    }
    for (size_t k = 1; k < 8; ++k)
      for (uint32_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 24];
    return t;
  }();
  auto be32 = [](const unsigned char* q) {
    return (uint32_t(q[0]) << 24) | (uint32_t(q[1]) << 16) | (uint32_t(q[2]) << 8) | uint32_t(q[3]);
  };
  for (; n >= 8; p += 8, n -= 8) {
    uint32_t hi = crc ^ be32(p), lo = be32(p + 4);
    crc = table[7][hi >> 24] ^ table[6][(hi >> 16) & 0xff] ^ table[5][(hi >> 8) & 0xff] ^ table[4][hi & 0xff] ^
          table[3][lo >> 24] ^ table[2][(lo >> 16) & 0xff] ^ table[1][(lo >> 8) & 0xff] ^ table[0][lo & 0xff];
  }
  for (; n > 0; ++p, --n) crc = (crc << 8) ^ table[0][((crc >> 24) ^ *p) & 0xff];
  return crc;
}

std::optional<OggVorbisInfo> fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

// The Vorbis identification header, the first packet of the stream.
std::optional<OggVorbisInfo> readIdentification(const unsigned char* p, size_t n, std::string* error) {
  if (n < 30 || p[0] != 1 || std::memcmp(p + 1, "vorbis", 6) != 0)
    return fail(error, "the first packet is not a Vorbis identification header");
  if (le32(p + 7) != 0) return fail(error, "unsupported Vorbis version");
  OggVorbisInfo info;
  info.channels = p[11];
  uint32_t rate = le32(p + 12);
  if (info.channels < 1 || info.channels > 8) return fail(error, "bad channel count");
  if (rate < 1000 || rate > 384000) return fail(error, "bad sample rate");
  if ((p[29] & 1) == 0) return fail(error, "identification header without its framing bit");
  info.sampleRate = static_cast<int>(rate);
  return info;
}

}  // namespace

std::optional<OggVorbisInfo> readOggVorbisInfo(std::istream& in, uint64_t size, std::string* error) {
  std::optional<OggVorbisInfo> info;
  uint32_t serial = 0, nextSequence = 0;
  uint64_t pos = 0;
  std::vector<unsigned char> page;
  while (true) {
    if (pos == size) return fail(error, info ? "truncated: no end-of-stream page" : "empty file");
    unsigned char head[kPageHeader + 255];
    if (size - pos < kPageHeader || !readExact(in, head, kPageHeader))
      return fail(error, "truncated page header");
    if (std::memcmp(head, "OggS", 4) != 0) return fail(error, info ? "lost page sync" : "not an Ogg file");
    if (head[4] != 0) return fail(error, "unsupported Ogg version");
    size_t segments = head[26];
    if (size - pos < kPageHeader + segments || !readExact(in, head + kPageHeader, segments))
      return fail(error, "truncated segment table");
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += head[kPageHeader + i];
    size_t headLen = kPageHeader + segments;
    if (size - pos < headLen + body) return fail(error, "truncated: page runs past the end of the file");
    page.assign(head, head + headLen);
    page.resize(headLen + body);
    if (!readExact(in, page.data() + headLen, body)) return fail(error, "truncated page");
    uint32_t stored = le32(page.data() + 22);
    std::memset(page.data() + 22, 0, 4);
    if (oggCrc(page.data(), page.size(), 0) != stored) return fail(error, "page checksum mismatch (damaged file)");
    pos += page.size();

    unsigned char flags = page[5];
    uint32_t pageSerial = le32(page.data() + 14), sequence = le32(page.data() + 18);
    if (!info) {
      if (!(flags & kBeginsStream)) return fail(error, "the first page does not begin a stream");
      info = readIdentification(page.data() + headLen, body, error);
      if (!info) return std::nullopt;
      serial = pageSerial;
    } else if (pageSerial != serial) {
      return fail(error, "more than one logical stream");
    } else if (sequence != nextSequence) {
      return fail(error, "a page is missing");
    }
    nextSequence = sequence + 1;
    if (flags & kEndsStream) {
      uint64_t granule = le64(page.data() + 6);
      // -1: no packet ends on this page, so it holds no length.
      if (granule == ~0ULL) return fail(error, "the last page holds no length");
      info->samples = granule;
      info->seconds = static_cast<double>(granule) / info->sampleRate;
      return info;
    }
  }
}

}  // namespace eng
