// What the game reads of a sound file before it is played: WAV or Ogg
// Vorbis, told apart by the file's first bytes, each read by its own checked
// header reader (wav_info.h, ogg_info.h).
#pragma once
#include <optional>
#include <string>

namespace eng {

struct SoundInfo {
  int channels = 0;
  int sampleRate = 0;
  double seconds = 0;
};

std::optional<SoundInfo> readSoundInfo(const std::string& path, std::string* error);

}  // namespace eng
