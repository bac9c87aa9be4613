// Reward code 2 pays out in the coin shop: ShopManager::Instance->BuyCoins.
//
// HOOK: the coin shop (src/menus/shop_manager.h) is not in this tree yet.
// Until it is, the payout goes through this replaceable function, which does
// nothing by default (no coin shop: nothing happens). When ShopManager
// lands, the default body in shop_reward.cpp becomes
//   if (ShopManager* s = ShopManager::Instance.get()) s->BuyCoins(coins);
#pragma once
#include <functional>

// Pays `coins` in the live coin shop; nothing without one.
void coinShopBuyCoins(int coins);
// Replaces the payout (tests); an empty function restores the default.
void setCoinShopBuyCoins(std::function<void(int)> payout);
