// SDL_image's calls, through one table. The desktop build opens the library
// when the first image is decoded or the first PNG written: with what Debian
// links it against (libtiff, libjpeg, libwebp, libjxl, libavif, ...) it cost
// every start about 1.2 ms and 1.8 MB before main, and a start whose
// pictures were kept (kept_pictures.h) decodes no image. The browser links
// the library, and the table holds the linked functions.
#pragma once
#include <SDL_image.h>

#include <string>

namespace eng {

struct ImageCalls {
  decltype(&IMG_Load) load;
  decltype(&IMG_SavePNG) savePng;
};

// The table, or null with *reason set when the library cannot be had (not
// installed, or lacking a call); that is also said once (Log::warn, on
// stderr log or no log): without it no picture can be decoded, and the
// window would show blanks without a word.
const ImageCalls* imageCalls(std::string* reason);

}  // namespace eng
