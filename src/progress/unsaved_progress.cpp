#include "progress/unsaved_progress.h"

#include <memory>
#include <optional>

namespace {
struct State {
  std::string file;
  std::optional<PlayerData> record;
  UnsavedProgress::Why why = UnsavedProgress::Why::SaveFailed;
  int episodes = 0;
};
State& st() {
  static State s;
  return s;
}

PlayerData deepCopy(const PlayerData& d) {
  PlayerData c = d;
  if (d.purchasedList) c.purchasedList = std::make_shared<std::vector<int32_t>>(*d.purchasedList);
  return c;
}
}  // namespace

bool UnsavedProgress::held(const std::string& file) { return st().record && st().file == file; }

UnsavedProgress::Why UnsavedProgress::why() { return st().why; }

void UnsavedProgress::hold(const std::string& file, const PlayerData& record, Why why) {
  if (!held(file)) ++st().episodes;
  st().file = file;
  st().record = deepCopy(record);
  st().why = why;
}

PlayerData UnsavedProgress::copy() { return deepCopy(*st().record); }

void UnsavedProgress::release() { st().record.reset(); }

int UnsavedProgress::episodes() { return st().episodes; }

void UnsavedProgress::reset() { st() = State{}; }
