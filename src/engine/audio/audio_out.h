// Where sounds go. The engine's audio sources keep their own state (what
// plays, for how long); an output only makes it audible. Voices are small
// integers chosen by the caller, one sound at a time per voice.
#pragma once
#include <string>

namespace eng {

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // Starts clipPath (relative to the content folder) on `voice`, replacing
  // whatever that voice was playing. volume 0..1.
  virtual void play(int voice, const std::string& clipPath, bool loop, float volume) = 0;
  virtual void stop(int voice) = 0;
  virtual void setMasterVolume(float volume) = 0;  // 0..1, applies to every voice
  // Readies clipPath so that its first play starts at once (read and
  // decoded ahead); plays nothing.
  virtual void prepare(const std::string& /*clipPath*/) {}
  // Called once a frame on the loop's thread (an output that opens its
  // device in the background takes it here).
  virtual void update() {}
};

// Silence: headless runs, and machines without a sound device.
class NullAudioOut : public AudioOut {
 public:
  void play(int, const std::string&, bool, float) override {}
  void stop(int) override {}
  void setMasterVolume(float) override {}
};

}  // namespace eng
