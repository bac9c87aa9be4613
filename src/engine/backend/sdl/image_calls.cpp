#include "engine/backend/sdl/image_calls.h"

#ifndef __EMSCRIPTEN__
#include "engine/app/log.h"
#include "engine/backend/sdl/runtime_library.h"
#endif

namespace eng {

#ifdef __EMSCRIPTEN__

const ImageCalls* imageCalls(std::string*) {
  static const ImageCalls calls{&IMG_Load, &IMG_SavePNG};
  return &calls;
}

#else

namespace {

// SDL_image 2's soname, the same since 2.0.0.
constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";

struct Loaded {
  ImageCalls calls{};
  std::string error;
};

Loaded load() {
  Loaded out;
  RuntimeLibrary lib(kLibrary);
  lib.bind(&out.calls.load, "IMG_Load");
  lib.bind(&out.calls.savePng, "IMG_SavePNG");
  if (!lib.ok()) {
    out.error = "the image library cannot be loaded: " + lib.error();
    Log::warn("render: " + out.error + "; no picture can be decoded nor PNG written");
  }
  return out;
}

}  // namespace

const ImageCalls* imageCalls(std::string* reason) {
  static const Loaded loaded = load();  // once, whichever thread asks first
  if (loaded.error.empty()) return &loaded.calls;
  if (reason) *reason = loaded.error;
  return nullptr;
}

#endif

}  // namespace eng
