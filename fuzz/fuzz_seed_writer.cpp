// fuzz_seed_writer PATH: writes the first-start save file to PATH.
#include <cstdio>

#include "engine/files/atomic_write.h"
#include "progress/save_codec.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PATH\n", argv[0]);
    return 2;
  }
  Player p = Player::Default();
  p.coins = 120;  // a few non-default values so the seed exercises more bytes
  p.purchasedList->push_back(4);
  eng::FileResult r = eng::replaceFileAtomically(argv[1], encodeSave(PlayerData(p)));
  if (!r) std::fprintf(stderr, "%s\n", r.reason.c_str());
  return r ? 0 : 1;
}
