#include "engine/backend/sdl/kept_pictures.h"

#include <sys/statvfs.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/app/log.h"

namespace eng {

namespace {

constexpr char kMagic[4] = {'T', 'P', 'I', 'C'};
constexpr long long kMaxImageBytes = 64ll << 20;
constexpr uint32_t kMaxSide = 8192;
bool roomFor(const std::string& folder, unsigned long long bytes, unsigned long long leaveFree) {
  struct statvfs fs {};
  if (statvfs(folder.c_str(), &fs) != 0) return false;
  return static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize >= bytes + leaveFree;
}

struct Header {
  char magic[4];
  uint32_t version;
  uint32_t w, h;
  uint64_t digest;  // of the image file's bytes
};

uint64_t fnv1a(const std::vector<char>& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

bool readWhole(const std::string& path, std::vector<char>* out) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec || static_cast<long long>(size) > kMaxImageBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->resize(size);
  return static_cast<bool>(in.read(out->data(), static_cast<std::streamsize>(size)));
}

// A picture's rows, which lie one after the other in the file. Where they
// do in memory too (no padding) in one call: row by row, each went through
// the file's small buffer, a read or write of the system per 4 KB.
bool readRows(std::FILE* f, SDL_Surface* s) {
  size_t row = static_cast<size_t>(s->w) * 4;
  auto* px = static_cast<uint8_t*>(s->pixels);
  if (static_cast<size_t>(s->pitch) == row) return std::fread(px, row, s->h, f) == static_cast<size_t>(s->h);
  for (int y = 0; y < s->h; ++y)
    if (std::fread(px + static_cast<size_t>(y) * s->pitch, 1, row, f) != row) return false;
  return true;
}

bool writeRows(const SDL_Surface* s, std::FILE* f) {
  size_t row = static_cast<size_t>(s->w) * 4;
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  if (static_cast<size_t>(s->pitch) == row) return std::fwrite(px, row, s->h, f) == static_cast<size_t>(s->h);
  for (int y = 0; y < s->h; ++y)
    if (std::fwrite(px + static_cast<size_t>(y) * s->pitch, 1, row, f) != row) return false;
  return true;
}

}  // namespace

KeptPictures::KeptPictures(std::string folder, unsigned long long leaveFree)
    : folder_(std::move(folder)), leaveFree_(leaveFree) {}

std::string KeptPictures::fileFor(const std::string& imageFile, int w, int h, uint64_t* digest) const {
  if (folder_.empty()) return {};
  std::vector<char> bytes;
  if (!readWhole(imageFile, &bytes)) return {};
  *digest = fnv1a(bytes);
  // Named by the image's path, not its bytes: when an update changes the
  // image, its new picture is written over the old one instead of beside
  // it, so the folder never holds more than one file per image and size.
  const auto named = static_cast<unsigned long long>(fnv1a(std::vector<char>(imageFile.begin(), imageFile.end())));
  char name[64];
  if (w == kWhole && h == kWhole)
    std::snprintf(name, sizeof name, "%016llx-whole.pic", named);
  else
    std::snprintf(name, sizeof name, "%016llx-%dx%d.pic", named, w, h);
  return folder_ + "/" + name;
}

SDL_Surface* KeptPictures::find(const std::string& imageFile, int w, int h) const {
  uint64_t digest = 0;
  std::string path = fileFor(imageFile, w, h, &digest);
  if (path.empty()) return nullptr;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  Header head{};
  SDL_Surface* s = nullptr;
  bool whole = w == kWhole && h == kWhole;
  if (std::fread(&head, sizeof head, 1, f) == 1 && std::equal(kMagic, kMagic + 4, head.magic) &&
      head.version == kVersion && head.digest == digest &&
      (whole ? head.w >= 1 && head.h >= 1 && head.w <= kMaxSide && head.h <= kMaxSide
             : head.w == static_cast<uint32_t>(w) && head.h == static_cast<uint32_t>(h))) {
    w = static_cast<int>(head.w);
    h = static_cast<int>(head.h);
    s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && !readRows(f, s)) {
      SDL_FreeSurface(s);
      s = nullptr;
    }
    if (s && std::fgetc(f) != EOF) {  // longer than the picture: not one of ours
      SDL_FreeSurface(s);
      s = nullptr;
    }
  }
  std::fclose(f);
  return s;
}

void KeptPictures::keep(const std::string& imageFile, const SDL_Surface* picture, bool whole) const {
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  uint64_t digest = 0;
  std::string path = fileFor(imageFile, whole ? kWhole : picture->w, whole ? kWhole : picture->h, &digest);
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  size_t bytes = sizeof(Header) + static_cast<size_t>(picture->w) * picture->h * 4;
  if (!roomFor(folder_, bytes, leaveFree_)) return;
  // Written whole under another name, then renamed: a run that stops half
  // way leaves no half picture under the kept name.
  std::string temp = path + ".new";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return;
  Header head{};
  std::copy(kMagic, kMagic + 4, head.magic);
  head.version = kVersion;
  head.w = static_cast<uint32_t>(picture->w);
  head.h = static_cast<uint32_t>(picture->h);
  head.digest = digest;
  bool ok = std::fwrite(&head, sizeof head, 1, f) == 1 && writeRows(picture, f);
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    if (!warned_) Log::write("render: cannot keep pictures in " + folder_);
    warned_ = true;
  }
}

}  // namespace eng
