#include "engine/backend/sdl/sdl_audio_out.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/log.h"
#include "engine/backend/sdl/sdl_subsystems.h"
#include "engine/audio/sound_info.h"
#include "engine/backend/sdl/content_path.h"

namespace eng {

namespace {

// SDL_mixer leaks a little on files it cannot identify; ours are WAV or
// Ogg Vorbis, so anything else (or a damaged header or page) is refused
// before it (readSoundInfo), which also gives the clip's length.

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
  Mix_HaltMusic();
  for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
  if (music_) Mix_FreeMusic(music_);
  Mix_CloseAudio();
  Mix_Quit();
  releaseSdl(SDL_INIT_AUDIO);
}

const SdlAudioOut::ClipFile* SdlAudioOut::file(const std::string& clipPath) {
  if (auto it = files_.find(clipPath); it != files_.end()) return &it->second;
  if (failed_.count(clipPath)) return nullptr;
  std::string path = resolveContentPath(root_, clipPath);
  std::string why = "path outside the content folder";
  std::optional<SoundInfo> info;
  if (!path.empty()) info = readSoundInfo(path, &why);
  if (!info) {
    failed_.insert(clipPath);
    Log::write("audio: cannot load '" + clipPath + "': " + why);
    return nullptr;
  }
  return &(files_[clipPath] = ClipFile{path, info->seconds});
}

Mix_Chunk* SdlAudioOut::chunk(const std::string& clipPath, const ClipFile& f) {
  if (auto it = chunks_.find(clipPath); it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(f.path.c_str());
  if (!c) {
    files_.erase(clipPath);
    failed_.insert(clipPath);
    Log::write("audio: cannot load '" + clipPath + "': " + Mix_GetError());
    return nullptr;
  }
  chunks_[clipPath] = c;
  return c;
}

bool SdlAudioOut::streamTakenBy(int voice) const {
  return musicVoice_ >= 0 && musicVoice_ != voice && Mix_PlayingMusic() != 0;
}

void SdlAudioOut::stopStream() {
  Mix_HaltMusic();
  musicVoice_ = -1;
}

bool SdlAudioOut::stream(int voice, const std::string& clipPath, const ClipFile& f, bool loop, float volume) {
  if (musicClip_ != clipPath) {
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(f.path.c_str());
    musicClip_ = music_ ? clipPath : std::string();
    if (!music_) return false;  // decoded whole instead, which says why if it fails too
  }
  musicVolume_ = volume;
  Mix_VolumeMusic(mixVolume(volume * master_));  // the master volume is the channels' alone
  if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) return false;
  musicVoice_ = voice;
  return true;
}

void SdlAudioOut::prepare(const std::string& clipPath) {
  if (!open_) return;
  const ClipFile* f = file(clipPath);
  if (f && f->seconds < kStreamedSeconds) chunk(clipPath, *f);
}

void SdlAudioOut::play(int voice, const std::string& clipPath, bool loop, float volume) {
  if (!open_ || voice < 0 || voice >= kMaxVoices) return;
  const ClipFile* f = file(clipPath);
  if (!f) return;
  if (f->seconds >= kStreamedSeconds && !streamTakenBy(voice) && !chunks_.count(clipPath)) {
    if (voice < channels_) Mix_HaltChannel(voice);
    if (stream(voice, clipPath, *f, loop, volume)) return;
  }
  Mix_Chunk* c = chunk(clipPath, *f);
  if (!c) return;
  if (voice == musicVoice_) stopStream();
  if (voice >= channels_) channels_ = Mix_AllocateChannels(std::min(kMaxVoices, std::max(voice + 1, channels_ * 2)));
  Mix_HaltChannel(voice);
  Mix_Volume(voice, mixVolume(volume));
  Mix_PlayChannel(voice, c, loop ? -1 : 0);
}

void SdlAudioOut::stop(int voice) {
  if (!open_) return;
  if (voice >= 0 && voice == musicVoice_) stopStream();
  if (voice >= 0 && voice < channels_) Mix_HaltChannel(voice);
}

void SdlAudioOut::setMasterVolume(float volume) {
  if (!open_) return;
  master_ = volume > 0.f ? std::min(volume, 1.f) : 0.f;  // also NaN
  Mix_MasterVolume(mixVolume(volume));
  Mix_VolumeMusic(mixVolume(musicVolume_ * master_));
}

bool SdlAudioOut::playing(int voice) const {
  if (!open_ || voice < 0) return false;
  if (voice == musicVoice_ && Mix_PlayingMusic() != 0) return true;
  return voice < channels_ && Mix_Playing(voice) != 0;
}

}  // namespace eng
