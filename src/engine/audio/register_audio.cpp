#include "engine/audio/register_audio.h"

#include "engine/audio/audio_source.h"

namespace eng {

void registerAudioComponents() { AudioSource::bind(); }

}  // namespace eng
