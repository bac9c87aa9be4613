// What an earned reward does, by the ad controller's reward code
// (CheckReward). The one list of codes is below; content that shows a
// rewarded video (LevelUiManager.ShowRewardedVideo) passes the same numbers.
// The operations live above the ads (the level UI, the coin shop, the hint),
// so those layers register them here when their components are registered.
// A handler says whether it found what it pays into; a reward that finds no
// handler, or whose handler finds nothing to pay, is logged by code and name.
//
// One table for the process, filled once at registration, main thread only.
#pragma once
#include <functional>

namespace RewardCodes {

constexpr int kDoubleCoins = 0;  // the level's coins once more (level UI: Get2XCoins)
constexpr int kDoubleGift = 1;   // the gift doubled (level UI: GetGiftCoins2X)
constexpr int kShopCoins = 2;    // rewardcoins credited (coin shop: BuyCoins)
constexpr int kHint = 3;         // the level's hint (LevelHint: GetHint)

// "double coins", "double gift", "shop coins", "hint"; "unknown" otherwise.
const char* name(int code);

// True when the reward was paid.
using Handler = std::function<bool(int rewardcoins)>;

void handle(int code, Handler handler);
// False (and a log line) when nothing was paid.
bool dispatch(int code, int rewardcoins);

}  // namespace RewardCodes
