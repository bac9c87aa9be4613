#include "engine/backend/sdl/sdl_audio_out.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/app/log.h"
#include "engine/backend/sdl/sdl_subsystems.h"
#include "engine/audio/sound_info.h"
#include "engine/backend/sdl/content_path.h"

namespace eng {

namespace {

// SDL_mixer leaks a little on files it cannot identify; ours are WAV or
// Ogg Vorbis, so anything else (or a damaged header or page) is refused
// before it.
bool looksPlayable(const std::string& path, std::string* why) { return readSoundInfo(path, why).has_value(); }

int mixVolume(float v) {
  if (!(v > 0.f)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(v, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioOut::SdlAudioOut(std::string contentRoot) : root_(std::move(contentRoot)) {
  std::string why;
  if (!acquireSdl(SDL_INIT_AUDIO, &why)) {
    Log::write("audio: no sound output (" + why + ")");
    return;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::write(std::string("audio: no sound output (") + Mix_GetError() + ")");
    releaseSdl(SDL_INIT_AUDIO);
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  open_ = true;
  channels_ = Mix_AllocateChannels(16);
}

SdlAudioOut::~SdlAudioOut() {
  if (!open_) return;
  Mix_HaltChannel(-1);  // no channel may still read a chunk we free
  for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  releaseSdl(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOut::chunk(const std::string& clipPath) {
  if (auto it = chunks_.find(clipPath); it != chunks_.end()) return it->second;
  if (failed_.count(clipPath)) return nullptr;
  std::string path = resolveContentPath(root_, clipPath);
  std::string why = "path outside the content folder";
  Mix_Chunk* c = nullptr;
  if (!path.empty() && looksPlayable(path, &why)) {
    c = Mix_LoadWAV(path.c_str());
    if (!c) why = Mix_GetError();
  }
  if (!c) {
    failed_.insert(clipPath);
    Log::write("audio: cannot load '" + clipPath + "': " + why);
    return nullptr;
  }
  chunks_[clipPath] = c;
  return c;
}

void SdlAudioOut::play(int voice, const std::string& clipPath, bool loop, float volume) {
  if (!open_ || voice < 0 || voice >= kMaxVoices) return;
  Mix_Chunk* c = chunk(clipPath);
  if (!c) return;
  if (voice >= channels_) channels_ = Mix_AllocateChannels(std::min(kMaxVoices, std::max(voice + 1, channels_ * 2)));
  Mix_HaltChannel(voice);
  Mix_Volume(voice, mixVolume(volume));
  Mix_PlayChannel(voice, c, loop ? -1 : 0);
}

void SdlAudioOut::stop(int voice) {
  if (open_ && voice >= 0 && voice < channels_) Mix_HaltChannel(voice);
}

void SdlAudioOut::setMasterVolume(float volume) {
  if (open_) Mix_MasterVolume(mixVolume(volume));
}

bool SdlAudioOut::playing(int voice) const {
  return open_ && voice >= 0 && voice < channels_ && Mix_Playing(voice) != 0;
}

}  // namespace eng
