// What a scene will need on its first taps, made while the window loop has
// time to spare: the pictures and texts of its hidden panels at the sizes
// they are drawn (RenderSystem::buildAhead) and its sounds, decoded. Made on
// the frame that first needs them instead, they cost a panel's first
// opening 15 to 30 ms and a button's first click sound its decoding. The
// scenes its buttons open (Scenes::expect) are parsed, and their pictures
// read on a worker thread: done in the frame that shows a scene first,
// they cost it 5 to 15 ms.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/render_list.h"

namespace eng {
class SdlWindow;
}

namespace tintrail {

class MadeAhead {
 public:
  explicit MadeAhead(eng::SdlWindow& window) : window_(window) {}
  // Makes one piece after another while `goOn()` says there is time. The
  // pieces are listed again once another scene has been loaded. Scenes
  // are parsed only when `still` (nothing moves for a while: a parse is a
  // piece of up to about 12 ms, which would delay a moving frame).
  void run(const std::function<bool()>& goOn, bool still);

 private:
  void list();

  eng::SdlWindow& window_;
  std::optional<std::string> scene_;  // the scene listed
  eng::RenderList pictures_;
  std::vector<std::string> sounds_;
  size_t next_ = 0;  // pictures first, then sounds
  std::vector<std::string> scenesAhead_;  // expected scenes, not parsed yet
};

}  // namespace tintrail
