// Reads the header of a WAV file: format and length, without decoding.
// Every size is checked against the bytes that are really there, so a
// damaged or hostile file gives an error, never a huge read.
#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace eng {

struct WavInfo {
  int format = 0;  // 1 PCM, 3 float, 0xFFFE extensible
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  uint32_t dataBytes = 0;
  double seconds = 0;
};

std::optional<WavInfo> readWavInfo(const std::string& path, std::string* error);
// The same from a stream holding `size` bytes.
std::optional<WavInfo> readWavInfo(std::istream& in, uint64_t size, std::string* error);

}  // namespace eng
