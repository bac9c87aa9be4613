// Sound through SDL_mixer: one mixer channel per voice, clips decoded once
// and kept. A long clip (the music) is streamed from its file instead, on
// SDL_mixer's one music stream: decoding it whole held up the first frame
// and kept megabytes of samples; a second long clip while the stream is
// taken is decoded as the others. Without a sound device it says so once
// and stays silent.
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
  // Decodes a short clip; a long one is left to be streamed when played.
  void prepare(const std::string& clipPath) override;

  bool active() const { return open_; }       // a device is open
  bool playing(int voice) const;              // the mixer is sounding that voice

  // Clips at least this long are streamed.
  static constexpr double kStreamedSeconds = 4.0;

 private:
  struct ClipFile {
    std::string path;
    double seconds = 0;
  };
  // The clip's file, checked once; null when refused (logged once).
  const ClipFile* file(const std::string& clipPath);
  Mix_Chunk* chunk(const std::string& clipPath, const ClipFile& f);
  bool stream(int voice, const std::string& clipPath, const ClipFile& f, bool loop, float volume);
  bool streamTakenBy(int voice) const;  // the stream sounds another voice
  void stopStream();

  std::string root_;
  bool open_ = false;
  int channels_ = 0;
  float master_ = 1.f;
  std::map<std::string, ClipFile> files_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> failed_;
  Mix_Music* music_ = nullptr;  // the streamed clip last played, kept open
  std::string musicClip_;
  int musicVoice_ = -1;  // the voice the stream sounds, if any
  float musicVolume_ = 1.f;
};

}  // namespace eng
