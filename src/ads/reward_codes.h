// What an earned reward does, by the ad controller's reward code
// (CheckReward): 0 doubles the level's coins, 1 doubles the gift, 2 credits
// rewardcoins in the coin shop. The operations live above the ads (the level
// UI for 0 and 1, the coin shop for 2), so those layers register them here
// when their components are registered; a code with no handler does nothing.
//
// One table for the process, filled once at registration, main thread only.
#pragma once
#include <functional>

namespace RewardCodes {

using Handler = std::function<void(int rewardcoins)>;

void handle(int code, Handler handler);
void dispatch(int code, int rewardcoins);

}  // namespace RewardCodes
