// Textures made at exactly the size they are drawn, for SDL's software
// renderer. There a scaled copy samples the image from where the clip
// rectangle cuts it, so a picture drawn again only in part would not match
// the rest of itself along the cut. A copy of the same size is sampled
// pixel for pixel wherever it is cut: images are scaled once (linear) to
// the size asked for, built-in shapes drawn at it.
//
// A renderer that scales on the GPU uses them only for the first frame's
// images drawn smaller than they are (not the built-in shapes), and only
// where they are kept for the next start
// (`Scaling::Gpu`): those are read at their drawn size from the kept files
// instead of whole images (a title drawn at 160 x 60 from a 1024 x 384
// image), and once uploaded their pixels are not kept in memory. Other
// sizes (a scale animation's, a panel's first showing) are the whole image
// scaled as drawn (texture_cache.h), as they always were there.
#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/sdl/kept_pictures.h"
#include "engine/backend/sdl/texture_cache.h"

namespace eng {

class PicturesAhead;

class ExactTextures {
 public:
  // `keptFolder`: where the pictures of the first frame are kept for the
  // next run (kept_pictures.h); empty for none.
  enum class Scaling { Software, Gpu };
  ExactTextures(SDL_Renderer* renderer, std::string contentRoot, std::string keptFolder = {},
                Scaling scaling = Scaling::Software);
  ~ExactTextures();
  ExactTextures(const ExactTextures&) = delete;
  ExactTextures& operator=(const ExactTextures&) = delete;

  // `image` as a w x h texture; false when the image cannot be loaded
  // (logged once per image), and with `Scaling::Gpu` when that size was
  // not made in the first frame with pictures kept. On the software path a
  // picture opaque all over comes as its pixels (`opaque`) without a
  // texture: drawn in its own colours it is copied straight into the frame,
  // and its texture is made only when it is drawn otherwise (texture()), so
  // most are held once, not twice.
  bool get(const std::string& image, int w, int h, CachedTexture* out);
  // The texture of a picture get() gave; made from its pixels on first
  // use. Null when it cannot be made.
  SDL_Texture* texture(const std::string& image, int w, int h);
  // Reads `image` (the costly part of its first drawing at any size) if it
  // is not read yet.
  void load(const std::string& image) { source(image); }
  // Reads the pictures these template files name (pictures_named.h) on a
  // worker thread, those not read yet; a picture is taken from there when
  // first drawn, or read then if the worker has not come to it.
  void readAhead(std::vector<std::string> files);
  // Once per frame: when the textures take more than their budget, the
  // ones unused longest go (a scale animation makes a size a frame).
  void endFrame();

 private:
  SDL_Surface* source(const std::string& image);
  // Scaling::Gpu: whether `image` is made at w x h here.
  bool madeOnGpu(const std::string& image, int w, int h) const;

  using Key = std::tuple<std::string, int, int>;
  struct Entry {
    SDL_Texture* texture = nullptr;  // null until needed when `opaque` is set
    SDL_Surface* opaque = nullptr;   // its pixels, kept when all are opaque
    unsigned lastUsed = 0;
  };
  bool make(const std::string& image, int w, int h, Entry* made);
  static size_t bytesHeld(int w, int h, const Entry& e);
  SDL_Renderer* renderer_;
  std::string root_;
  std::map<std::string, SDL_Surface*> sources_;  // images as read, 32-bit
  std::set<std::string> failed_;
  std::map<Key, Entry> made_;
  size_t bytes_ = 0;
  unsigned frame_ = 0;
  // Only the first frame's pictures are kept (and looked for): later ones
  // come and go with animations, a size a frame.
  KeptPictures kept_;
  bool keeping_;
  bool gpu_;  // Scaling::Gpu
  std::unique_ptr<PicturesAhead> ahead_;
};

}  // namespace eng
