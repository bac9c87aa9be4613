#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/content/type_builder.h"
#include "engine/time/time.h"

namespace eng {

void AudioSource::play() {
  if (auto* a = AudioSystem::current()) a->play(*this);
}
void AudioSource::stop() {
  if (auto* a = AudioSystem::current()) a->stop(*this);
}
double AudioSource::playedSeconds() const { return playing_ ? Time::realtime() - startedAt_ : 0.0; }
void AudioSource::awake() {
  if (playOnAwake) play();
}
void AudioSource::onDestroy() { stop(); }

void AudioSource::bind() {
  Registry::global()
      .add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .property<bool>("isPlaying", [](const AudioSource& a) { return a.isPlaying(); }, [](AudioSource&, bool) {})
      .op("Play", &AudioSource::play)
      .op("Stop", &AudioSource::stop);
}

}  // namespace eng
