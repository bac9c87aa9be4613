#include "ads/interstitial_pacer.h"

bool InterstitialPacer::levelEnded(const InterstitialPacing& rule, int level, double now) {
  if (level < rule.fromLevel) return false;  // early levels neither show nor count
  // Both balls of a crash report the same end in the same frame: one end.
  if (anyEnded_ && level == lastLevel_ && now == lastEnded_) return false;
  anyEnded_ = true;
  lastLevel_ = level;
  lastEnded_ = now;
  ++endedSinceShown_;
  if (endedSinceShown_ < rule.everyEndedLevels) return false;
  return !anyShown_ || now - lastShown_ >= rule.minSecondsApart;
}

void InterstitialPacer::shown(double now) {
  endedSinceShown_ = 0;
  anyShown_ = true;
  lastShown_ = now;
}
