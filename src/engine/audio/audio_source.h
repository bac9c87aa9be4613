// A sound source on an object: one clip, play/stop, looping, volume.
// Whether it is playing is engine state (a clip that is not looping stops
// after its length in real time), the same with or without a sound device.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public Component {
 public:
  static void bind();  // its fields and operations in the component registry
  AudioClipRef clip;
  bool loop = false;
  float volume = 1.f;
  bool playOnAwake = false;

  // Starts the clip from its beginning (also when it is already playing).
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  double playedSeconds() const;

  void awake() override;
  void onDestroy() override;

 private:
  friend class AudioSystem;
  int voice_ = -1;
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace eng
