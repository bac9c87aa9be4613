#include "engine/backend/sdl/pictures_ahead.h"

#include "engine/app/host.h"
#include "engine/backend/sdl/builtin_shapes.h"
#include "engine/backend/sdl/image_surface.h"
#include "engine/content/pictures_named.h"

namespace eng {

PicturesAhead::PicturesAhead(std::string contentRoot) : root_(std::move(contentRoot)) {
  thread_ = std::thread([this] {
    Host::lowerThisThread();
    work();
    SDL_TLSCleanup();  // SDL's error text of this thread (a thread SDL did not start)
  });
}

PicturesAhead::~PicturesAhead() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
  for (auto& [name, s] : read_) SDL_FreeSurface(s);
}

void PicturesAhead::add(std::vector<std::string> files, std::set<std::string> known) {
  {
    std::lock_guard<std::mutex> lock(m_);
    asked_.emplace_back(std::move(files), std::move(known));
  }
  wake_.notify_all();
}

SDL_Surface* PicturesAhead::take(const std::string& image) {
  std::lock_guard<std::mutex> lock(m_);
  taken_.insert(image);
  auto it = read_.find(image);
  if (it == read_.end()) return nullptr;
  SDL_Surface* s = it->second;
  read_.erase(it);
  return s;
}

bool PicturesAhead::busy() {
  std::lock_guard<std::mutex> lock(m_);
  return working_ || !asked_.empty();
}

void PicturesAhead::work() {
  for (;;) {
    std::vector<std::string> files;
    std::set<std::string> known;
    {
      std::unique_lock<std::mutex> lock(m_);
      working_ = false;
      wake_.wait(lock, [&] { return stop_ || !asked_.empty(); });
      if (stop_) return;
      files = std::move(asked_.front().first);
      known = std::move(asked_.front().second);
      asked_.pop_front();
      working_ = true;
    }
    for (const std::string& image : picturesNamed(root_, files)) {
      BuiltinShape shape;
      if (known.count(image) || parseBuiltinShape(image, &shape)) continue;
      {
        std::lock_guard<std::mutex> lock(m_);
        if (stop_) return;
        if (taken_.count(image) || read_.count(image)) continue;
      }
      std::string reason;
      SDL_Surface* s = loadImageSurface(root_, image, &reason);  // a failure is met again, and logged, when drawn
      if (!s) continue;
      std::lock_guard<std::mutex> lock(m_);
      if (taken_.count(image) || read_.count(image))
        SDL_FreeSurface(s);
      else
        read_[image] = s;
    }
  }
}

}  // namespace eng
