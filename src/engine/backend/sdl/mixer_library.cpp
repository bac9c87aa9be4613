#include "engine/backend/sdl/mixer_library.h"

#include <map>
#include <memory>
#include <mutex>

#ifndef __EMSCRIPTEN__
#include "engine/backend/sdl/runtime_library.h"
#endif

namespace eng {

// SDL_mixer 2's soname, the same since 2.0.0.
const char* const MixerLibrary::kDefaultFile = "libSDL2_mixer-2.0.so.0";

namespace {

#if defined(__EMSCRIPTEN__)

// Linked into the page: nothing to load.
std::unique_ptr<MixerLibrary> open(const std::string&, std::string*) {
  auto m = std::make_unique<MixerLibrary>();
#define TINTRAIL_MIXER_CALL(name) m->name = &Mix_##name;
  TINTRAIL_MIXER_CALLS(TINTRAIL_MIXER_CALL)
#undef TINTRAIL_MIXER_CALL
  return m;
}

#else

std::unique_ptr<MixerLibrary> open(const std::string& file, std::string* why) {
  RuntimeLibrary lib(file.c_str());
  auto m = std::make_unique<MixerLibrary>();
#define TINTRAIL_MIXER_CALL(name) lib.bind(&m->name, "Mix_" #name);
  TINTRAIL_MIXER_CALLS(TINTRAIL_MIXER_CALL)
#undef TINTRAIL_MIXER_CALL
  if (lib.ok()) return m;
  *why = lib.error();  // not installed, or an older mixer (Mix_MasterVolume came with 2.6)
  return nullptr;
}

#endif

}  // namespace

const MixerLibrary* MixerLibrary::load(const std::string& file, std::string* why) {
  static std::mutex m;
  static std::map<std::string, std::unique_ptr<MixerLibrary>> loaded;
  std::lock_guard<std::mutex> lock(m);
  if (auto it = loaded.find(file); it != loaded.end()) return it->second.get();
  std::unique_ptr<MixerLibrary> lib = open(file, why);
  if (!lib) return nullptr;  // tried again by the next user
  return (loaded[file] = std::move(lib)).get();
}

}  // namespace eng
