#include "ads/shop_reward.h"

namespace {
std::function<void(int)>& payoutHook() {
  static std::function<void(int)> hook;
  return hook;
}
}  // namespace

void coinShopBuyCoins(int coins) {
  if (auto& hook = payoutHook()) hook(coins);
  // No coin shop in this tree yet: nothing to pay into.
}

void setCoinShopBuyCoins(std::function<void(int)> payout) { payoutHook() = std::move(payout); }
