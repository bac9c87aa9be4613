// A small note over every scene, shown for a few seconds each time the
// player's progress starts to live in memory only (a save failed, or the
// save file could not be read): the game plays on, and the player knows
// that what they do now may not last. It takes no touches and blocks
// nothing. The first instance of a run survives scene loads; later copies
// remove themselves.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

class SaveNotice : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  static eng::Ref<SaveNotice> Instance;

  eng::Ref<eng::GameObject> notice;  // the note, hidden until needed
  float seconds = 4.f;               // how long it stays, in real time

  void awake() override;
  void update() override;

 private:
  int shownEpisode_ = 0;
  double hideAt_ = 0;
};
