#include "progress/save_notice.h"

#include "engine/content/type_builder.h"
#include "engine/content/objects.h"
#include "engine/core/singleton.h"
#include "engine/time/time.h"
#include "progress/unsaved_progress.h"

eng::Ref<SaveNotice> SaveNotice::Instance;

void SaveNotice::awake() {
  if (!eng::claimSingleton(Instance, this)) return;
  eng::Objects::keepAcrossLoads(gameObject());
  if (notice) notice->setActive(false);
}

void SaveNotice::update() {
  if (!notice) return;
  const double now = eng::Time::realtime();
  const bool unsaved = UnsavedProgress::any();
  if (unsaved && UnsavedProgress::episodes() != shownEpisode_) {
    shownEpisode_ = UnsavedProgress::episodes();
    hideAt_ = now + seconds;
    notice->setActive(true);
  } else if (notice->activeSelf() && (now >= hideAt_ || !unsaved)) {
    notice->setActive(false);
  }
}

void SaveNotice::bind() {
  eng::Registry::global()
      .add<SaveNotice>("SaveNotice")
      .field("notice", &SaveNotice::notice)
      .field("seconds", &SaveNotice::seconds);
}
