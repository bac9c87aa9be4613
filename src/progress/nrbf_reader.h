// A strict reader for streams of the binary object-graph format.
//
// It turns bytes into a small graph of records (classes with their member
// values, arrays, strings) and nothing else: no type is looked up or
// created by name. Records are read in one loop with an explicit stack for
// nested values, never by recursion; every length and count is checked
// against the bytes that remain before anything is allocated from it; each
// byte is decoded once. References are resolved after the whole stream is
// read, so they may point forwards. Any fault refuses the whole stream with
// a reason; there is no partial result.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "progress/nrbf_format.h"

namespace nrbf {

struct Value {
  enum class Kind : uint8_t { Null, Int32, OtherPrimitive, Reference };
  Kind kind = Kind::Null;
  int32_t number = 0;  // the Int32, or the object id referred to
};

struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // for Primitive and PrimitiveArray
};

struct ClassInfo {
  std::string name;
  int32_t libraryId = 0;  // 0 for classes of the system library
  bool typed = false;     // member types were given
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;  // empty when !typed
};

struct Object {
  enum class Kind : uint8_t { Class, Int32Array, OtherArray, String };
  Kind kind = Kind::Class;
  size_t classIndex = 0;          // Class: index into Graph::classes
  std::vector<Value> members;     // Class: one value per member name
  std::vector<int32_t> ints;      // Int32Array: the items
  bool simpleArray = false;       // arrays: one dimension, indexed from 0
  std::vector<int32_t> refs;      // OtherArray: ids its items refer to
};

struct Graph {
  int32_t rootId = 0;
  std::unordered_map<int32_t, Object> objects;
  std::vector<ClassInfo> classes;

  const Object* find(int32_t id) const;
  const ClassInfo& classOf(const Object& o) const { return classes[o.classIndex]; }
  // The value of a class object's member by name, or none.
  const Value* member(const Object& o, std::string_view name) const;
};

struct ParseResult {
  std::optional<Graph> graph;
  std::string reason;  // why the stream was refused
};

ParseResult parse(std::span<const uint8_t> bytes);

}  // namespace nrbf
