// Pictures read (decoded from their files) on a worker thread before they
// are first drawn: the pictures of a scene the player is likely to open
// next, read while the current one plays, so the frame that shows the new
// scene does not wait for them. What the thread has read is handed over
// on the main thread; what it has not come to yet is read there as before.
#pragma once
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class PicturesAhead {
 public:
  explicit PicturesAhead(std::string contentRoot);
  ~PicturesAhead();  // stops after the picture being read
  PicturesAhead(const PicturesAhead&) = delete;
  PicturesAhead& operator=(const PicturesAhead&) = delete;

  // Reads the pictures the template files name, but none in `known` (read
  // already on the main thread).
  void add(std::vector<std::string> files, std::set<std::string> known);
  // The picture read for `image` (now the caller's), or null. From now on
  // the picture is the caller's to read: the thread passes it over.
  SDL_Surface* take(const std::string& image);
  // True while files asked for are not all read.
  bool busy();

 private:
  void work();

  std::string root_;
  std::mutex m_;
  std::condition_variable wake_;
  std::deque<std::pair<std::vector<std::string>, std::set<std::string>>> asked_;
  std::map<std::string, SDL_Surface*> read_;
  std::set<std::string> taken_;  // handed over or read on the main thread: never read again
  bool stop_ = false;
  bool working_ = false;  // the thread is on a file list taken from asked_
  std::thread thread_;
};

}  // namespace eng
