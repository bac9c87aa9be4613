// Audio for one engine: the master volume, the output (a device or none),
// voices for sources, and the state of what plays.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_out.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/engine.h"

namespace eng {

class AudioSystem : public EngineModule {
 public:
  explicit AudioSystem(std::unique_ptr<AudioOut> out = std::make_unique<NullAudioOut>());
  ~AudioSystem() override;
  static AudioSystem* current();

  void setOutput(std::unique_ptr<AudioOut> out);
  float masterVolume() const { return master_; }
  void setMasterVolume(float v);

  void play(AudioSource& s);
  void stop(AudioSource& s);
  // Readies the clip to play at once (AudioOut::prepare).
  void prepare(const std::string& clipPath) { out_->prepare(clipPath); }
  // Sources playing now (their clip paths and objects, for the driver).
  std::vector<AudioSource*> playing() const;

  void afterTweens(float gameDt, float realDt) override;  // ends finished clips
  void attach(Context& context) override { context.audio = this; }

 private:
  std::unique_ptr<AudioOut> out_;
  float master_ = 1.f;
  std::vector<Ref<AudioSource>> voices_;  // index = voice number
};

// The master volume that mutes every sound at once (0..1).
struct AudioListener {
  static float volume();
  static void setVolume(float v);
};

}  // namespace eng
