/*
 * Converts between recipes and short typed codes. Writing packs version, band and seed into one
 * integer, spells it in base 23 and appends a check digit. Reading strips separators, turns
 * characters back into digits, and tests length and check digit before it unpacks the integer by
 * the same radices. Only then are version and band compared with what this build makes, so a
 * typing slip gets a different message from a well-formed code that cannot be played.
 */
#include "generator/level_code.h"

#include <cctype>

namespace tintrail::generator {

namespace {

constexpr uint64_t kBase = kCodeAlphabet.size();  // 23, a prime
constexpr int kPayload = kCodeLength - 1;
constexpr uint64_t kBandsPerVersion = 8;
constexpr uint64_t kSeeds = uint64_t{1} << 32;

int valueOf(char c) {
  const size_t at = kCodeAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The check digit that makes sum(weight · digit) a multiple of the base.
int checkDigit(const int* digits) {
  uint64_t sum = 0;
  for (int i = 0; i < kPayload; ++i) sum += static_cast<uint64_t>(i + 1) * static_cast<uint64_t>(digits[i]);
  // c · 10 ≡ −sum (mod 23); 10 · 7 = 70 ≡ 1, so c ≡ −7 · sum.
  static_assert(kCodeLength * 7 % 23 == 1);
  // With sum = 5, 7 · 5 = 35 leaves 12, so the digit is 23 − 12 = 11, and 5 + 11 · 10 = 115 = 5 ·
  // 23. The outer remainder turns 23 into 0 when the sum is already a multiple.
  return static_cast<int>((kBase - (7 * sum) % kBase) % kBase);
}

}  // namespace

std::string levelCode(const LevelRecipe& r) {
  // Version 2, band 3 gives a head of 1 · 8 + 2 = 10 above the 32 seed bits. The largest head
  // allowed, 51 · 8 + 7 = 415, still fits nine base-23 digits, which hold every head up to 418.
  uint64_t v = (static_cast<uint64_t>(r.version - 1) * kBandsPerVersion + static_cast<uint64_t>(r.band - 1)) * kSeeds +
               r.seed;
  int digits[kCodeLength] = {};
  // Filled from the right so the most significant digit comes first; leading zeros stay, which
  // keeps the length fixed.
  for (int i = kPayload - 1; i >= 0; --i) {
    digits[i] = static_cast<int>(v % kBase);
    v /= kBase;
  }
  digits[kPayload] = checkDigit(digits);
  std::string out;
  for (int d : digits) out += kCodeAlphabet[static_cast<size_t>(d)];
  return out;
}

CodeReading readLevelCode(std::string_view typed) {
  CodeReading out;
  std::string code;
  for (char c : typed) {
    if (c == ' ' || c == '-' || c == '\t') continue;
    code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (code.empty()) {
    out.message = "Type a level code: ten letters and digits.";
    return out;
  }
  int digits[kCodeLength] = {};
  // Stops at ten characters so a longer input cannot run past the array. A character outside the
  // alphabet is reported ahead of a wrong length.
  for (size_t i = 0; i < code.size() && i < static_cast<size_t>(kCodeLength); ++i) {
    digits[i] = valueOf(code[i]);
    if (digits[i] < 0) {
      const unsigned char c = static_cast<unsigned char>(code[i]);
      out.message = std::isprint(c) ? std::string("Level codes have no \"") + code[i] + "\": check the code."
                                    : "That is not a level code: check it.";
      return out;
    }
  }
  if (code.size() != static_cast<size_t>(kCodeLength)) {
    out.message = "A level code has ten characters; this one has " + std::to_string(code.size()) + ".";
    return out;
  }
  if (checkDigit(digits) != digits[kPayload]) {
    out.message = "That level code is mistyped: check each character.";
    return out;
  }
  uint64_t v = 0;
  for (int i = 0; i < kPayload; ++i) v = v * kBase + static_cast<uint64_t>(digits[i]);
  // Undoes the packing: a head of 10 gives band 10 % 8 + 1 = 3 and version 10 / 8 + 1 = 2.
  const uint64_t head = v / kSeeds;
  LevelRecipe r;
  r.seed = static_cast<uint32_t>(v % kSeeds);
  r.band = static_cast<int>(head % kBandsPerVersion) + 1;
  r.version = static_cast<int>(head / kBandsPerVersion) + 1;
  if (r.version < kOldestGeneratorVersion || r.version > kGeneratorVersion) {
    out.message = r.version > kGeneratorVersion
                      ? "That level comes from a newer version of Tintrail: update the game to play it."
                      : "That level code is from an older version of Tintrail and cannot be played here.";
    return out;
  }
  // The code has room for eight bands, more than exist, so a correct check digit does not rule out
  // bands 6 to 8.
  if (r.band > kBandCount) {
    out.message = "That level code names no level: check it.";
    return out;
  }
  out.recipe = r;
  return out;
}

}  // namespace tintrail::generator
