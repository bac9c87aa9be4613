#include "progress/unsaved_progress.h"

#include <vector>

namespace {
struct Kept {
  std::function<void()> forget;
  std::function<bool()> holding;
};
struct State {
  std::vector<Kept> files;
  int episodes = 0;
};
State& st() {
  static State s;
  return s;
}
}  // namespace

bool UnsavedProgress::any() {
  for (const Kept& k : st().files)
    if (k.holding()) return true;
  return false;
}

int UnsavedProgress::episodes() { return st().episodes; }

void UnsavedProgress::noteEpisode() { ++st().episodes; }

void UnsavedProgress::enrol(std::function<void()> forget, std::function<bool()> holding) {
  st().files.push_back({std::move(forget), std::move(holding)});
}

void UnsavedProgress::reset() {
  for (const Kept& k : st().files) k.forget();
  st().episodes = 0;
}
