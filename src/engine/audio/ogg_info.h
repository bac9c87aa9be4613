// Reads what the game needs of an Ogg Vorbis file without decoding it: the
// channels and rate from its identification header, the length from the
// granule position of its last page. Every page's size is checked against
// the bytes that are really there and every page's checksum is verified, so
// a damaged or hostile file gives an error, never a huge read.
#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace eng {

struct OggVorbisInfo {
  int channels = 0;
  int sampleRate = 0;
  uint64_t samples = 0;  // per channel
  double seconds = 0;
};

// From a stream holding `size` bytes.
std::optional<OggVorbisInfo> readOggVorbisInfo(std::istream& in, uint64_t size, std::string* error);

}  // namespace eng
