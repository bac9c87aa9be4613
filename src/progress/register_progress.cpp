#include "progress/register_progress.h"

#include "progress/save_notice.h"
#include "progress/score_manager.h"

void registerProgressComponents() {
  SaveNotice::bind();
  ScoreManager::bind();
}
