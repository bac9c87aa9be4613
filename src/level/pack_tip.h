// The banner that tells in words what a new piece does, on the pack level
// that brings it ("teach" in packs.json): shown while that level's run is
// played, once the tutorial's hints are done with, and gone under a panel.
// Generated levels have none.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

class PackTip : public eng::Component {
 public:
  static void bind();  // its fields and operations in the component registry
  eng::Ref<eng::GameObject> banner;
  eng::Ref<eng::Text> text;

  void update() override;

 private:
  // What the run on show teaches (empty: nothing), worked out once a run.
  std::string tipOfThisRun() const;
  int run_ = -1;
  std::string tip_;
};
