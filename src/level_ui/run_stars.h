// The stars a won run earns: one for the win, one for winning without the
// hint in that run, one for picking up every coin of the level. The best
// of each level is kept in the progress book.
#pragma once

struct RunStars {
  bool won = false;
  bool noHint = false;
  bool allCoins = false;

  int count() const { return int(won) + int(won && noHint) + int(won && allCoins); }
  // Lit or dim, in the order shown: win, no hint, every coin.
  bool lit(int k) const { return k == 0 ? won : k == 1 ? won && noHint : won && allCoins; }

  // The stars of the current run of the level on show, as it stands now.
  static RunStars ofCurrentRun();
};
