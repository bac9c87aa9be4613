#include "progress/nrbf_writer.h"

#include <cstring>

namespace nrbf {

void Writer::i32(int32_t v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void Writer::string(std::string_view s) {
  size_t len = s.size();
  do {
    uint8_t b = len & 0x7F;
    len >>= 7;
    u8(len ? (b | 0x80) : b);
  } while (len);
  out_.insert(out_.end(), s.begin(), s.end());
}

}  // namespace nrbf
