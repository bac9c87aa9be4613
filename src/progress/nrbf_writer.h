// Low-level writing of the binary object-graph format: little-endian
// integers and length-prefixed UTF-8 strings into a byte buffer.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "progress/nrbf_format.h"

namespace nrbf {

class Writer {
 public:
  void u8(uint8_t v) { out_.push_back(v); }
  void record(RecordType t) { u8(static_cast<uint8_t>(t)); }
  void type(BinaryType t) { u8(static_cast<uint8_t>(t)); }
  void type(PrimitiveType t) { u8(static_cast<uint8_t>(t)); }
  void i32(int32_t v);
  void string(std::string_view s);  // 7-bit length prefix, then the bytes

  std::vector<uint8_t>& bytes() { return out_; }

 private:
  std::vector<uint8_t> out_;
};

}  // namespace nrbf
