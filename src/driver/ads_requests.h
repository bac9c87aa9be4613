// Driver requests about the ads SDK: its state ("ads"), its behaviour
// ("ads_set": fill rate, latencies, scripted failures) and the player's
// answer to a full-screen ad ("ads_finish": watched to the end or closed).
#pragma once
#include "driver/driver.h"

namespace tintrail {
void addAdsRequests(Driver& d);
}
