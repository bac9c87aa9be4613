// Sound through SDL_mixer: one mixer channel per voice, clips decoded once
// and kept. Without a sound device it says so once and stays silent.
#pragma once
#include <SDL_mixer.h>

#include <map>
#include <set>
#include <string>

#include "engine/audio/audio_out.h"

namespace eng {

class SdlAudioOut : public AudioOut {
 public:
  static constexpr int kMaxVoices = 64;

  explicit SdlAudioOut(std::string contentRoot);
  ~SdlAudioOut() override;
  SdlAudioOut(const SdlAudioOut&) = delete;
  SdlAudioOut& operator=(const SdlAudioOut&) = delete;

  void play(int voice, const std::string& clipPath, bool loop, float volume) override;
  void stop(int voice) override;
  void setMasterVolume(float volume) override;

  bool active() const { return open_; }       // a device is open
  bool playing(int voice) const;              // the mixer is sounding that voice

 private:
  Mix_Chunk* chunk(const std::string& clipPath);

  std::string root_;
  bool open_ = false;
  int channels_ = 0;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> failed_;
};

}  // namespace eng
