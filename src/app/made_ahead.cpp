#include "app/made_ahead.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/content/content_loader.h"
#include "engine/content/errors.h"
#include "engine/content/scenes.h"
#include "engine/loop/engine.h"
#include "engine/render/render_system.h"

namespace tintrail {

void MadeAhead::list() {
  pictures_ = {};
  pictures_.width = window_.width();
  pictures_.height = window_.height();
  if (auto* rs = eng::RenderSystem::current()) rs->buildAhead(pictures_);
  sounds_.clear();
  if (eng::Engine* e = eng::Engine::current())
    for (const eng::AudioSource* s : e->world.componentsOf<eng::AudioSource>())
      if (s->clip && std::find(sounds_.begin(), sounds_.end(), s->clip->path) == sounds_.end())
        sounds_.push_back(s->clip->path);
  next_ = 0;
}

void MadeAhead::run(const std::function<bool()>& goOn, bool still) {
  eng::Scenes* scenes = eng::Scenes::current();
  if (!scenes) return;
  // The scenes a button on screen opens: their pictures read on a worker
  // thread (handed over when first drawn), their files parsed here below.
  if (eng::Scenes::Expected next = scenes->takeExpected(); !next.files.empty()) {
    window_.renderer().readAhead(std::move(next.files));
    for (std::string& s : next.scenes)
      if (std::find(scenesAhead_.begin(), scenesAhead_.end(), s) == scenesAhead_.end()) scenesAhead_.push_back(std::move(s));
  }
  if (!scene_ || *scene_ != scenes->name()) {
    if (!goOn()) return;
    list();
    scene_ = scenes->name();
  }
  eng::AudioSystem* audio = eng::AudioSystem::current();
  while (next_ < pictures_.cmds.size() + sounds_.size() && goOn()) {
    if (next_ < pictures_.cmds.size())
      window_.renderer().prepare(pictures_.cmds[next_]);
    else if (audio)
      audio->prepare(sounds_[next_ - pictures_.cmds.size()]);
    ++next_;
  }
  eng::ContentLoader* content = eng::ContentLoader::current();
  while (still && content && !scenesAhead_.empty() && goOn()) {
    // Parsed once and kept by the loader; a bad file is reported when the
    // scene is loaded, as before.
    try {
      content->scene(scenesAhead_.front());
    } catch (const eng::ContentError&) {
    }
    scenesAhead_.erase(scenesAhead_.begin());
  }
}

}  // namespace tintrail
