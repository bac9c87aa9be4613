#include "ads/reward_codes.h"

#include <map>

namespace RewardCodes {

namespace {
std::map<int, Handler>& handlers() {
  static std::map<int, Handler> table;
  return table;
}
}  // namespace

void handle(int code, Handler handler) { handlers()[code] = std::move(handler); }

void dispatch(int code, int rewardcoins) {
  auto it = handlers().find(code);
  if (it != handlers().end() && it->second) it->second(rewardcoins);
}

}  // namespace RewardCodes
