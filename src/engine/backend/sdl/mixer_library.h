// SDL_mixer's calls, through one table. Debian links the mixer with
// FluidSynth, libsndfile, GLib, PulseAudio's client and more, all bound
// when the program starts (about 4 ms of CPU before main); opened at run
// time instead (RuntimeLibrary), that cost moves off the first frame's
// path (SdlAudioOut opens it on a thread of its own). The browser build
// links the mixer into the page: there the table holds the linked calls.
#pragma once
#include <SDL_mixer.h>

#include <string>

// The calls the audio output uses: Mix_<name> for each.
#define TINTRAIL_MIXER_CALLS(X)                                                                            \
  X(OpenAudio) X(CloseAudio) X(Init) X(Quit) X(AllocateChannels) X(LoadWAV_RW) X(FreeChunk) X(LoadMUS)     \
  X(FreeMusic) X(PlayChannelTimed) X(HaltChannel) X(Playing) X(Volume) X(MasterVolume) X(PlayMusic)         \
  X(HaltMusic) X(PlayingMusic) X(VolumeMusic)

namespace eng {

struct MixerLibrary {
  // The mixer's shared library.
  static const char* const kDefaultFile;

#define TINTRAIL_MIXER_CALL(name) decltype(&Mix_##name) name = nullptr;
  TINTRAIL_MIXER_CALLS(TINTRAIL_MIXER_CALL)
#undef TINTRAIL_MIXER_CALL

  // The mixer's calls from `file` (a name the system's loader finds, or a
  // path), loaded once per file and kept to the process's end; null when
  // the file cannot be loaded or lacks a call, with the reason in *why.
  // Safe to call from any thread.
  static const MixerLibrary* load(const std::string& file, std::string* why);
};

}  // namespace eng
