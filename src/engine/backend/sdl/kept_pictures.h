// Pictures made at the size they are drawn (exact_textures.h), kept on
// disk from one run to the next: the next start reads the first frame's
// pictures from their files instead of decoding each image and scaling it
// again (the level's first frame meets a dozen, the largest decoded at ten
// times the pixels it is drawn at). A kept picture is used only for the
// same image bytes at the same size; a damaged, foreign or older file is
// made again and written over. Nothing here is needed: without the folder
// (or with its disk nearly full: the save lives beside it) every picture is
// made as before.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

namespace eng {

class KeptPictures {
 public:
  // A picture is kept only while the folder's disk keeps `leaveFree` bytes
  // free besides: the save lives there, and saving matters more than a
  // faster start.
  static constexpr unsigned long long kLeaveFree = 64ull << 20;
  explicit KeptPictures(std::string folder, unsigned long long leaveFree = kLeaveFree);  // empty: keeps nothing

  // The kept picture of the image file at `imageFile` at w x h, as a new
  // ARGB8888 surface the caller frees; null when none is kept. kWhole for
  // both: the image itself, decoded (where the GPU scales it).
  SDL_Surface* find(const std::string& imageFile, int w, int h) const;
  // Keeps `picture` (ARGB8888) as that image's picture at its size, or as
  // the image itself (`whole`).
  void keep(const std::string& imageFile, const SDL_Surface* picture, bool whole = false) const;

  static constexpr int kWhole = 0;

  static constexpr uint32_t kVersion = 1;

 private:
  // The file that holds the picture, named by the image's path and the
  // size; empty when the image cannot be read.
  std::string fileFor(const std::string& imageFile, int w, int h, uint64_t* digest) const;

  std::string folder_;
  unsigned long long leaveFree_;
  mutable bool warned_ = false;  // a folder that takes nothing is said once
};

}  // namespace eng
