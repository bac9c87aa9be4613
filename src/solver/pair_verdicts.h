// What the plan search knows of two routes of two balls: not checked yet,
// apart (they keep the margin) or meeting. Two bits per pair of routes, and
// each pair of balls kept both ways round, so that running down one ball's
// routes against a fixed route of the other reads memory in order (the
// search does that all the time: a ball's first route that fits the routes
// placed so far). A row holds, 64 routes to a block, a word of "apart" bits
// and then a word of "meet" bits, so that a block of routes is judged at
// once. A pair of balls' table is made when it is first written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tintrail::solver {

class PairVerdicts {
 public:
  enum Verdict : uint8_t { kUnknown = 0, kApart = 1, kMeet = 2 };

  // routes[i]: how many routes ball i has. Forgets everything.
  void reset(const std::vector<int>& routes);

  Verdict get(int i, int ci, int j, int cj) const {
    const uint64_t* r = row(i, ci, j);
    if (!r) return kUnknown;
    const uint64_t* block = r + 2 * static_cast<size_t>(cj >> 6);
    const unsigned bit = static_cast<unsigned>(cj & 63);
    return static_cast<Verdict>(((block[0] >> bit) & 1u) | (((block[1] >> bit) & 1u) << 1));
  }

  // Writes both ways round: (i, ci) against (j, cj) and (j, cj) against (i, ci).
  void set(int i, int ci, int j, int cj, Verdict v);

  // Route ci of ball i against every route of ball j: per block of 64 routes
  // of j, the apart word, then the meet word. Null while nothing is known.
  const uint64_t* row(int i, int ci, int j) const {
    const Table& t = tables_[static_cast<size_t>(i) * n_ + static_cast<size_t>(j)];
    return t.bits ? t.bits + static_cast<size_t>(ci) * t.stride : nullptr;
  }

 private:
  struct Table {
    uint64_t* bits = nullptr;  // rows by the first ball's route
    size_t stride = 0;         // words per row
  };
  void make(int i, int j);

  size_t n_ = 0;
  std::vector<int> routes_;
  std::vector<Table> tables_;  // by ordered pair of balls, i * n + j
  std::vector<std::unique_ptr<uint64_t[]>> store_;
};

}  // namespace tintrail::solver
