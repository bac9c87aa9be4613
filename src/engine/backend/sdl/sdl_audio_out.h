// Sound through SDL_mixer: one mixer channel per voice, clips decoded once
// and kept. A long clip (the music) is streamed from its file instead, on
// SDL_mixer's one music stream: decoding it whole held up the first frame
// and kept megabytes of samples; a second long clip while the stream is
// taken is decoded as the others.
//
// The mixer's library and the sound device are opened on a thread of their
// own once start() is called (MixerLibrary: loading the mixer binds some
// thirty libraries; the window starts it after its first frame is on
// screen, so that frame waits for none of it). Until they are open, each voice's
// last request waits and is played once they are: a looping clip (the
// music) from its start, a one-shot only if it waited at most kLateSeconds
// (a click heard well after its tap would be worse than none). Without the
// mixer or a sound device it says so once and stays silent.
#pragma once
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_out.h"
#include "engine/backend/sdl/mixer_library.h"

namespace eng {

class SdlAudioOut : public AudioOut {
 public:
  static constexpr int kMaxVoices = 64;
  // Clips at least this long are streamed.
  static constexpr double kStreamedSeconds = 4.0;
  // How late a one-shot clip asked for before the device was open may
  // still start.
  static constexpr double kLateSeconds = 0.1;

  // Opens `mixerFile` (MixerLibrary::load) and the device when started.
  explicit SdlAudioOut(std::string contentRoot, std::string mixerFile = MixerLibrary::kDefaultFile);
  ~SdlAudioOut() override;
  SdlAudioOut(const SdlAudioOut&) = delete;
  SdlAudioOut& operator=(const SdlAudioOut&) = delete;

  void play(int voice, const std::string& clipPath, bool loop, float volume) override;
  void stop(int voice) override;
  void setMasterVolume(float volume) override;
  // Decodes a short clip; a long one is left to be streamed when played.
  void prepare(const std::string& clipPath) override;
  // Takes the device once it is open and plays what waited for it (only
  // here and in waitOpen: a frame sees one state throughout).
  void update() override;
  // Begins opening, on a thread of its own where threads can start (else
  // at once); later calls do nothing.
  void start();
  bool started() const { return started_; }
  // Starts, waits for the opening to end and takes it; whether a device
  // is open.
  bool waitOpen();
  // For a run that ends: an opening begun and not taken yet is waited for
  // and taken as a frame would take it, what waited started, but with the
  // master volume at 0: the run does the work a longer one would, and
  // nothing that waited is heard as the game closes.
  void finishOpening();

  bool active() const { return open_; }       // a device is open
  bool playing(int voice) const;              // the mixer is sounding that voice
  const MixerLibrary* mixer() const { return open_ ? mix_ : nullptr; }

 private:
  struct ClipFile {
    std::string path;
    double seconds = 0;
  };
  // What the opening thread hands over; read once `done` is set.
  struct Opening {
    std::atomic<bool> done{false};
    const MixerLibrary* mix = nullptr;
    bool noLibrary = false;
    std::string why;
  };
  struct Waiting {
    std::string clip;
    bool loop = false;
    float volume = 1.f;
    double askedAt = 0;
  };
  static void open(Opening& o, const std::string& mixerFile);
  // Takes the opening if it has ended, and plays what waited for it.
  void settle();
  void take();  // the ended opening: the device, or why there is none

  // The clip's file, checked once; null when refused (logged once).
  const ClipFile* file(const std::string& clipPath);
  Mix_Chunk* chunk(const std::string& clipPath, const ClipFile& f);
  bool stream(int voice, const std::string& clipPath, const ClipFile& f, bool loop, float volume);
  bool streamTakenBy(int voice) const;  // the stream sounds another voice
  void stopStream();

  std::string root_;
  std::string mixerFile_;
  bool started_ = false;
  Opening opening_;
  std::thread opener_;
  bool taken_ = false;
  std::map<int, Waiting> waiting_;     // by voice, until the device is open
  std::vector<std::string> prepares_;  // likewise
  const MixerLibrary* mix_ = nullptr;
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
