#include "solver/pair_verdicts.h"

#include <utility>

namespace tintrail::solver {

void PairVerdicts::reset(const std::vector<int>& routes) {
  n_ = routes.size();
  routes_ = routes;
  tables_.assign(n_ * n_, Table{});
  store_.clear();
}

void PairVerdicts::make(int i, int j) {
  for (auto [a, b] : {std::pair{i, j}, std::pair{j, i}}) {
    Table& t = tables_[static_cast<size_t>(a) * n_ + static_cast<size_t>(b)];
    t.stride = 2 * ((static_cast<size_t>(routes_[static_cast<size_t>(b)]) + 63) / 64);
    store_.push_back(std::make_unique<uint64_t[]>(t.stride * static_cast<size_t>(routes_[static_cast<size_t>(a)])));
    t.bits = store_.back().get();
  }
}

void PairVerdicts::set(int i, int ci, int j, int cj, Verdict v) {
  if (!tables_[static_cast<size_t>(i) * n_ + static_cast<size_t>(j)].bits) make(i, j);
  auto put = [&](int a, int ca, int b, int cb) {
    const Table& t = tables_[static_cast<size_t>(a) * n_ + static_cast<size_t>(b)];
    uint64_t* block = t.bits + static_cast<size_t>(ca) * t.stride + 2 * static_cast<size_t>(cb >> 6);
    const uint64_t bit = uint64_t{1} << (cb & 63);
    block[0] = (v == kApart) ? block[0] | bit : block[0] & ~bit;
    block[1] = (v == kMeet) ? block[1] | bit : block[1] & ~bit;
  };
  put(i, ci, j, cj);
  put(j, cj, i, ci);
}

}  // namespace tintrail::solver
