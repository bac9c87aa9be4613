// Prints the digest of the level file of every (band, seed) asked for, one
// line each: "band seed digest". Built natively and with emscripten (run
// under node) by tests/web/generator_node.sh, which compares the two: the
// generator must make the same bytes on both. The first line is the digest
// of the solver's sine and cosine over a sweep of angles, which the moving
// pieces' poses come from.
//
//   tintrail-generator-digests FIRST_SEED COUNT
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "generator/generator.h"
#include "solver/portable_trig.h"

namespace {

uint64_t fnv1a(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

uint64_t trigDigest() {
  std::string bits;
  for (int i = -200000; i <= 200000; ++i) {
    const auto t = tintrail::solver::sinCosDegrees(static_cast<float>(i) * 0.0371f);
    char b[2 * sizeof(float)];
    std::memcpy(b, &t.sin, sizeof(float));
    std::memcpy(b + sizeof(float), &t.cos, sizeof(float));
    bits.append(b, sizeof b);
  }
  return fnv1a(bits);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tintrail::generator;
  const unsigned long first = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 0;
  const unsigned long count = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 20;
  int failed = 0;
  std::printf("trig %016llx\n", static_cast<unsigned long long>(trigDigest()));
  for (int band = 1; band <= kBandCount; ++band)
    for (unsigned long k = 0; k < count; ++k) {
      const auto seed = static_cast<uint32_t>(first + k);
      std::string why;
      auto g = generateLevel({kGeneratorVersion, band, seed}, &why);
      if (!g) {
        std::printf("%d %u none: %s\n", band, seed, why.c_str());
        ++failed;
        continue;
      }
      std::printf("%d %u %016llx\n", band, seed, static_cast<unsigned long long>(fnv1a(g->text)));
    }
  return failed == 0 ? 0 : 1;
}
