// Registers the ad components: GoogleAdMobController, AdBoxMoreGames and
// AdLoadRetry.
#pragma once
void registerAdsComponents();
