#include "engine/backend/sdl/runtime_library.h"

#include <SDL.h>

namespace eng {

RuntimeLibrary::RuntimeLibrary(const char* file) : handle_(SDL_LoadObject(file)) {
  if (!handle_) error_ = SDL_GetError();
}

void* RuntimeLibrary::find(const char* name) {
  if (!handle_) return nullptr;
  void* call = SDL_LoadFunction(handle_, name);
  if (!call && error_.empty()) error_ = SDL_GetError();
  return call;
}

}  // namespace eng
