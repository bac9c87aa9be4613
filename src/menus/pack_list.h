// The pack list, before the level selection: each pack with its picture,
// its name and idea, its progress (levels won, stars) and its lock. A tap
// on an open pack makes it the pack being played and opens the level
// selection on it; a locked pack says what opens it. The game's stars are
// totalled at the top, beside the way into the endless run of generated
// levels (its band and levels won under it). The back key opens the quit
// confirmation.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"

class PackList : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry

  // cards[k] shows pack k of content/packs.json. Children read by name:
  // "Progress" and "Stars" (texts), "Lock" (shown while locked) holding the
  // text "Why".
  std::vector<eng::Ref<eng::GameObject>> cards;
  eng::Ref<eng::Text> total_stars;  // "won / to win", every pack together
  eng::Ref<eng::GameObject> exit_panel;
  eng::Ref<eng::Text> endless_text;  // "Band B · N won", or how the run starts

  static constexpr const char* kProgress = "Progress";
  static constexpr const char* kStars = "Stars";
  static constexpr const char* kLock = "Lock";
  static constexpr const char* kWhy = "Why";

  void Open(int index);
  void Endless();
  void Menu();
  void Quit();
  void NoQuit();

  void awake() override;
  void update() override;
};
