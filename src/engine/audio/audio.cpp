#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_info.h"
#include "engine/content/content_loader.h"
#include "engine/core/context.h"
#include "engine/time/time.h"

namespace eng {

Setter<AudioClipRef> FieldCodec<AudioClipRef>::parse(const nlohmann::json& j, const ParseCtx& c) {
  if (j.is_null()) return assign(AudioClipRef());
  if (!j.is_string()) c.fail("expected a sound file path");
  std::string rel = j.get<std::string>();
  std::string full = c.hasLoader() ? c.loader().assetPath(rel, c) : rel;
  std::string err;
  auto info = readSoundInfo(full, &err);
  if (!info) c.fail("sound " + rel + ": " + err);
  auto clip = std::make_shared<AudioClip>();
  clip->path = rel;
  clip->seconds = info->seconds;
  return assign(AudioClipRef(clip));
}

AudioSystem::AudioSystem(std::unique_ptr<AudioOut> out) : out_(std::move(out)) {}
AudioSystem::~AudioSystem() = default;
AudioSystem* AudioSystem::current() { return Context::current().audio; }

void AudioSystem::setOutput(std::unique_ptr<AudioOut> out) {
  out_ = out ? std::move(out) : std::make_unique<NullAudioOut>();
  out_->setMasterVolume(master_);
}

void AudioSystem::setMasterVolume(float v) {
  master_ = std::clamp(v, 0.f, 1.f);
  out_->setMasterVolume(master_);
}

void AudioSystem::play(AudioSource& s) {
  if (!s.clip) return;
  if (s.voice_ < 0) {
    // Reuse a free voice, or open a new one.
    for (size_t i = 0; i < voices_.size() && s.voice_ < 0; ++i)
      if (!voices_[i]) s.voice_ = static_cast<int>(i);
    if (s.voice_ < 0) {
      s.voice_ = static_cast<int>(voices_.size());
      voices_.emplace_back();
    }
    voices_[static_cast<size_t>(s.voice_)] = Ref<AudioSource>(&s);
  }
  s.playing_ = true;
  s.startedAt_ = Time::realtime();
  out_->play(s.voice_, s.clip->path, s.loop, std::clamp(s.volume, 0.f, 1.f));
}

void AudioSystem::stop(AudioSource& s) {
  if (s.voice_ >= 0) out_->stop(s.voice_);
  s.playing_ = false;
}

std::vector<AudioSource*> AudioSystem::playing() const {
  std::vector<AudioSource*> out;
  for (auto& v : voices_)
    if (v && v->isPlaying()) out.push_back(v.get());
  return out;
}

void AudioSystem::afterTweens(float, float) {
  out_->update();
  double now = Time::realtime();
  for (auto& v : voices_) {
    AudioSource* s = v.get();
    if (!s || !s->playing_ || s->loop || !s->clip) continue;
    if (now - s->startedAt_ >= s->clip->seconds - 1e-9) s->playing_ = false;
  }
}

float AudioListener::volume() {
  AudioSystem* a = AudioSystem::current();
  return a ? a->masterVolume() : 1.f;
}
void AudioListener::setVolume(float v) {
  if (AudioSystem* a = AudioSystem::current()) a->setMasterVolume(v);
}

}  // namespace eng
