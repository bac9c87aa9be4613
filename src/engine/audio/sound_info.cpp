#include "engine/audio/sound_info.h"

#include <cstring>
#include <fstream>

#include "engine/audio/ogg_info.h"
#include "engine/audio/wav_info.h"

namespace eng {

namespace {

template <class Info>
std::optional<SoundInfo> common(const std::optional<Info>& info) {
  if (!info) return std::nullopt;
  return SoundInfo{info->channels, info->sampleRate, info->seconds};
}

}  // namespace

std::optional<SoundInfo> readSoundInfo(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return fail("cannot open '" + path + "'");
  auto end = in.tellg();
  if (end < 0) return fail("cannot read '" + path + "'");
  auto size = static_cast<uint64_t>(end);
  in.seekg(0);
  char magic[4] = {};
  if (size < 4 || !in.read(magic, 4)) return fail("too short for a sound file");
  in.seekg(0);
  if (std::memcmp(magic, "RIFF", 4) == 0) return common(readWavInfo(in, size, error));
  if (std::memcmp(magic, "OggS", 4) == 0) return common(readOggVorbisInfo(in, size, error));
  return fail("not a WAV or Ogg Vorbis file");
}

}  // namespace eng
