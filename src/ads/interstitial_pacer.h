// The count and the clock of interstitials after level ends in one run,
// under the pacing of the settings (settings/interstitial_pacing.h). The ad
// controller keeps one across scene loads.
#pragma once
#include "settings/interstitial_pacing.h"

class InterstitialPacer {
 public:
  // A level ended; true when an interstitial is due now. The same level
  // reported again at the same moment is the same end and is not due.
  bool levelEnded(const InterstitialPacing& rule, int level, double now);
  // One was put on screen at `now`: the counting starts again.
  void shown(double now);

 private:
  int endedSinceShown_ = 0;
  bool anyEnded_ = false;
  int lastLevel_ = 0;
  double lastEnded_ = 0;
  bool anyShown_ = false;
  double lastShown_ = 0;
};
