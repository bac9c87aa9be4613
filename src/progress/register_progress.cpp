#include "progress/register_progress.h"

#include "engine/core/registry.h"
#include "progress/save_notice.h"

void registerProgressComponents() {
  eng::Registry::global()
      .add<SaveNotice>("SaveNotice")
      .field("notice", &SaveNotice::notice)
      .field("seconds", &SaveNotice::seconds);
}
