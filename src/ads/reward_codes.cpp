#include "ads/reward_codes.h"

#include <map>
#include <string>

#include "engine/app/log.h"

namespace RewardCodes {

namespace {
std::map<int, Handler>& handlers() {
  static std::map<int, Handler> table;
  return table;
}
}  // namespace

const char* name(int code) {
  switch (code) {
    case kDoubleCoins: return "double coins";
    case kDoubleGift: return "double gift";
    case kShopCoins: return "shop coins";
    case kHint: return "hint";
    default: return "unknown";
  }
}

void handle(int code, Handler handler) { handlers()[code] = std::move(handler); }

bool dispatch(int code, int rewardcoins) {
  auto it = handlers().find(code);
  bool handled = it != handlers().end() && it->second;
  if (handled && it->second(rewardcoins)) return true;
  eng::Log::write("reward code " + std::to_string(code) + " (" + name(code) + "): " +
                  (handled ? "nothing to pay it into here" : "no handler") + "; the reward paid nothing");
  return false;
}

}  // namespace RewardCodes
