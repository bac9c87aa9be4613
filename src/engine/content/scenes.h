// Scene loading by name or build index. A load is performed at the end of
// the frame; when several are asked for in one frame the last one wins.
#pragma once
#include <string>
#include <vector>

namespace eng {

class World;
class ContentLoader;

class Scenes {
 public:
  Scenes(World& world, ContentLoader& content);
  static Scenes* current();

  // Static helpers for behaviours.
  static void load(const std::string& name);
  static void load(int buildIndex);
  static std::string activeName();
  static int activeIndex();

  void request(const std::string& name);
  void request(int buildIndex);
  // Performs the pending load: the scene's objects go (the surviving set
  // stays) and the new scene is built. Throws ContentError on bad content.
  void performPending();
  // Loads at once (program start, tests).
  void loadNow(const std::string& name);
  const std::string& name() const { return active_; }
  int index() const;

  // The scene `name` is likely to be loaded next (a button on screen opens
  // it), with these template files (prefabs, levels) in it: it can be
  // parsed and its pictures read ahead while the loop has time (made_ahead
  // in the app).
  static void expect(const std::string& name, const std::vector<std::string>& alsoFiles = {});
  struct Expected {
    std::vector<std::string> scenes;  // by name
    std::vector<std::string> files;   // the scenes' own and the others
  };
  // What was expected since the last call.
  Expected takeExpected();

 private:
  World& world_;
  ContentLoader& content_;
  std::string active_;
  std::string pending_;
  Expected expected_;
};

}  // namespace eng
