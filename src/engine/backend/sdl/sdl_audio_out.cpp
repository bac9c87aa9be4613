#include "engine/backend/sdl/sdl_audio_out.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "engine/app/host.h"
#include "engine/app/log.h"
#include "engine/audio/sound_info.h"
#include "engine/backend/sdl/content_path.h"
#include "engine/backend/sdl/sdl_subsystems.h"
#include "engine/backend/sdl/sdl_window.h"

namespace eng {

namespace {

// SDL_mixer leaks a little on files it cannot identify; ours are WAV or
// Ogg Vorbis, so anything else (or a damaged header or page) is refused
// before it (readSoundInfo), which also gives the clip's length.

int mixVolume(float v) {
  if (!(v > 0.f)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(v, 1.f) * MIX_MAX_VOLUME));
}

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

SdlAudioOut::SdlAudioOut(std::string contentRoot, std::string mixerFile)
    : root_(std::move(contentRoot)), mixerFile_(std::move(mixerFile)) {}

void SdlAudioOut::start() {
  if (started_) return;
  started_ = true;
  if (Host::threadsAvailable())
    opener_ = std::thread([this] { open(opening_, mixerFile_); });
  else
    open(opening_, mixerFile_);
}

// On the opening thread: touches nothing but `o` until it is done.
void SdlAudioOut::open(Opening& o, const std::string& mixerFile) {
  std::string why;
  {
    DriverAllocations drivers;  // the mixer's libraries start GLib, PulseAudio's client...
    o.mix = MixerLibrary::load(mixerFile, &why);
  }
  if (!o.mix) {
    o.noLibrary = true;
    o.why = "SDL_mixer could not be loaded: " + why;
  } else if (!acquireSdl(SDL_INIT_AUDIO, &why)) {
    o.why = why;
    o.mix = nullptr;
  } else if (o.mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    o.why = SDL_GetError();
    o.mix = nullptr;
    releaseSdl(SDL_INIT_AUDIO);
  } else {
    o.mix->Init(MIX_INIT_OGG);
  }
  o.done.store(true, std::memory_order_release);
  SdlWindow::wake();  // the loop may be waiting for input: what waits for the device plays now
}

void SdlAudioOut::settle() {
  if (taken_ || !opening_.done.load(std::memory_order_acquire)) return;
  take();
  std::vector<std::string> prepares = std::move(prepares_);
  std::map<int, Waiting> waiting = std::move(waiting_);
  prepares_.clear();
  waiting_.clear();
  for (const std::string& clip : prepares) prepare(clip);
  double t = now();
  for (const auto& [voice, w] : waiting)
    if (w.loop || t - w.askedAt <= kLateSeconds) play(voice, w.clip, w.loop, w.volume);
}

void SdlAudioOut::take() {
  if (opener_.joinable()) opener_.join();
  taken_ = true;
  if (!opening_.mix) {
    std::string line = "audio: no sound output (" + opening_.why + ")";
    if (opening_.noLibrary)
      Log::warn(line);  // the installation lacks a part: shown even without --log
    else
      Log::write(line);
    return;
  }
  mix_ = opening_.mix;
  open_ = true;
  channels_ = mix_->AllocateChannels(16);
  mix_->MasterVolume(mixVolume(master_));
}

bool SdlAudioOut::waitOpen() {
  start();
  if (opener_.joinable()) opener_.join();
  settle();
  return open_;
}

void SdlAudioOut::finishOpening() {
  if (!started_ || taken_) return;
  setMasterVolume(0.f);
  waitOpen();
}

void SdlAudioOut::update() { settle(); }

SdlAudioOut::~SdlAudioOut() {
  if (started_ && !taken_) {
    if (opener_.joinable()) opener_.join();
    take();  // nothing that waited is played now
  }
  if (!open_) return;
  mix_->HaltChannel(-1);  // no channel may still read a chunk we free
  mix_->HaltMusic();
  for (auto& [path, c] : chunks_) mix_->FreeChunk(c);
  if (music_) mix_->FreeMusic(music_);
  mix_->CloseAudio();
  mix_->Quit();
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
  Mix_Chunk* c = mix_->LoadWAV_RW(SDL_RWFromFile(f.path.c_str(), "rb"), 1);
  if (!c) {
    files_.erase(clipPath);
    failed_.insert(clipPath);
    Log::write("audio: cannot load '" + clipPath + "': " + SDL_GetError());
    return nullptr;
  }
  chunks_[clipPath] = c;
  return c;
}

bool SdlAudioOut::streamTakenBy(int voice) const {
  return musicVoice_ >= 0 && musicVoice_ != voice && mix_->PlayingMusic() != 0;
}

void SdlAudioOut::stopStream() {
  mix_->HaltMusic();
  musicVoice_ = -1;
}

bool SdlAudioOut::stream(int voice, const std::string& clipPath, const ClipFile& f, bool loop, float volume) {
  if (musicClip_ != clipPath) {
    if (music_) mix_->FreeMusic(music_);
    music_ = mix_->LoadMUS(f.path.c_str());
    musicClip_ = music_ ? clipPath : std::string();
    if (!music_) return false;  // decoded whole instead, which says why if it fails too
  }
  musicVolume_ = volume;
  mix_->VolumeMusic(mixVolume(volume * master_));  // the master volume is the channels' alone
  if (mix_->PlayMusic(music_, loop ? -1 : 0) != 0) return false;
  musicVoice_ = voice;
  return true;
}

void SdlAudioOut::prepare(const std::string& clipPath) {
  if (!taken_) {
    prepares_.push_back(clipPath);
    return;
  }
  if (!open_) return;
  const ClipFile* f = file(clipPath);
  if (f && f->seconds < kStreamedSeconds) chunk(clipPath, *f);
}

void SdlAudioOut::play(int voice, const std::string& clipPath, bool loop, float volume) {
  if (voice < 0 || voice >= kMaxVoices) return;
  if (!taken_) {
    waiting_[voice] = Waiting{clipPath, loop, volume, now()};
    return;
  }
  if (!open_) return;
  const ClipFile* f = file(clipPath);
  if (!f) return;
  if (f->seconds >= kStreamedSeconds && !streamTakenBy(voice) && !chunks_.count(clipPath)) {
    if (voice < channels_) mix_->HaltChannel(voice);
    if (stream(voice, clipPath, *f, loop, volume)) return;
  }
  Mix_Chunk* c = chunk(clipPath, *f);
  if (!c) return;
  if (voice == musicVoice_) stopStream();
  if (voice >= channels_) channels_ = mix_->AllocateChannels(std::min(kMaxVoices, std::max(voice + 1, channels_ * 2)));
  mix_->HaltChannel(voice);
  mix_->Volume(voice, mixVolume(volume));
  mix_->PlayChannelTimed(voice, c, loop ? -1 : 0, -1);
}

void SdlAudioOut::stop(int voice) {
  if (!taken_) {
    waiting_.erase(voice);
    return;
  }
  if (!open_) return;
  if (voice >= 0 && voice == musicVoice_) stopStream();
  if (voice >= 0 && voice < channels_) mix_->HaltChannel(voice);
}

void SdlAudioOut::setMasterVolume(float volume) {
  master_ = volume > 0.f ? std::min(volume, 1.f) : 0.f;  // also NaN
  if (!open_) return;
  mix_->MasterVolume(mixVolume(volume));
  mix_->VolumeMusic(mixVolume(musicVolume_ * master_));
}

bool SdlAudioOut::playing(int voice) const {
  if (!open_ || voice < 0) return false;
  if (voice == musicVoice_ && mix_->PlayingMusic() != 0) return true;
  return voice < channels_ && mix_->Playing(voice) != 0;
}

}  // namespace eng
