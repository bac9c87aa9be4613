#include "progress/nrbf_reader.h"

#include <cstring>
#include <limits>
#include <unordered_set>

namespace nrbf {

const Object* Graph::find(int32_t id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

const Value* Graph::member(const Object& o, std::string_view name) const {
  if (o.kind != Object::Kind::Class) return nullptr;
  const ClassInfo& c = classOf(o);
  for (size_t i = 0; i < c.memberNames.size(); ++i)
    if (c.memberNames[i] == name) return &o.members[i];
  return nullptr;
}

namespace {

bool validPrimitive(uint8_t t) { return t >= 1 && t <= 16 && t != 4; }

// Fixed size of a primitive on the wire; 0 for the variable-length ones.
size_t fixedSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 0;  // Char (UTF-8, 1-4 bytes), Decimal (string)
  }
}

bool validUtf8(const uint8_t* s, size_t n) {
  size_t i = 0;
  while (i < n) {
    uint8_t c = s[i];
    size_t len;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (n - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// Where the value being read goes: the next member of a class, or the next
// items of an array whose items are records.
struct Frame {
  Object* object = nullptr;
  bool isClass = true;
  size_t next = 0;             // class: index of the next member
  int64_t left = 0;            // array: items still to come
  BinaryType items = BinaryType::Object;  // array: what its items are
};

class Parser {
 public:
  explicit Parser(std::span<const uint8_t> b) : b_(b) {}

  ParseResult run() {
    ParseResult r;
    if (readStream() && resolve()) {
      r.graph = std::move(g_);
    } else {
      r.reason = reason_;
    }
    return r;
  }

 private:
  std::span<const uint8_t> b_;
  size_t pos_ = 0;
  std::string reason_;
  Graph g_;
  std::vector<Frame> stack_;
  std::unordered_set<int32_t> libraries_;

  // ---- failing and low-level reading ----

  bool fail(const std::string& why) {
    if (reason_.empty()) reason_ = "at byte " + std::to_string(pos_) + ": " + why;
    return false;
  }
  // Faults found after reading: they belong to no single byte.
  bool failGraph(const std::string& why) {
    if (reason_.empty()) reason_ = why;
    return false;
  }
  size_t remaining() const { return b_.size() - pos_; }
  bool need(uint64_t n, const char* what) {
    if (n > remaining()) return fail(std::string("truncated ") + what);
    return true;
  }
  bool u8(uint8_t& v, const char* what) {
    if (!need(1, what)) return false;
    v = b_[pos_++];
    return true;
  }
  bool i32(int32_t& v, const char* what) {
    if (!need(4, what)) return false;
    uint32_t u = uint32_t(b_[pos_]) | uint32_t(b_[pos_ + 1]) << 8 | uint32_t(b_[pos_ + 2]) << 16 |
                 uint32_t(b_[pos_ + 3]) << 24;
    pos_ += 4;
    std::memcpy(&v, &u, 4);
    return true;
  }
  bool skip(uint64_t n, const char* what) {
    if (!need(n, what)) return false;
    pos_ += static_cast<size_t>(n);
    return true;
  }
  bool count(int32_t& v, const char* what) {
    if (!i32(v, what)) return false;
    if (v < 0) return fail(std::string("negative ") + what);
    return true;
  }

  // Length-prefixed UTF-8 string: 7 bits of length per byte, at most 5
  // bytes, the last of which may use only its low 3 bits.
  bool lengthPrefixed(std::string* out, const char* what) {
    uint32_t len = 0;
    for (int i = 0;; ++i) {
      uint8_t c;
      if (!u8(c, what)) return false;
      if (i == 4) {
        if (c & 0xF8) return fail(std::string("bad length of ") + what);
        len |= uint32_t(c) << 28;
        break;
      }
      len |= uint32_t(c & 0x7F) << (7 * i);
      if (!(c & 0x80)) break;
    }
    if (len > uint32_t(std::numeric_limits<int32_t>::max())) return fail(std::string("bad length of ") + what);
    if (!need(len, what)) return false;
    if (!validUtf8(b_.data() + pos_, len)) return fail(std::string("invalid UTF-8 in ") + what);
    if (out) out->assign(reinterpret_cast<const char*>(b_.data() + pos_), len);
    pos_ += len;
    return true;
  }

  bool primitiveType(PrimitiveType& t) {
    uint8_t v;
    if (!u8(v, "primitive type")) return false;
    if (!validPrimitive(v)) return fail("invalid primitive type " + std::to_string(v));
    t = static_cast<PrimitiveType>(v);
    return true;
  }

  bool primitive(PrimitiveType t, Value& out) {
    out = Value{Value::Kind::OtherPrimitive, 0};
    switch (t) {
      case PrimitiveType::Int32:
        out.kind = Value::Kind::Int32;
        return i32(out.number, "Int32 value");
      case PrimitiveType::Boolean: {
        uint8_t v;
        if (!u8(v, "Boolean value")) return false;
        return v <= 1 || fail("Boolean value " + std::to_string(v));
      }
      case PrimitiveType::Char: {
        uint8_t c;
        if (!u8(c, "Char value")) return false;
        size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0) return fail("invalid Char value");
        --pos_;
        if (!need(len, "Char value")) return false;
        if (!validUtf8(b_.data() + pos_, len)) return fail("invalid Char value");
        pos_ += len;
        return true;
      }
      case PrimitiveType::Decimal: {
        std::string s;
        if (!lengthPrefixed(&s, "Decimal value")) return false;
        if (s.empty() || s.find_first_not_of("0123456789.-") != std::string::npos)
          return fail("invalid Decimal value");
        return true;
      }
      default:
        return skip(fixedSize(t), "primitive value");
    }
  }

  // ---- objects and their slots ----

  bool addObject(int32_t id, Object o, Object** where) {
    if (id == 0) return fail("object id 0");
    auto [it, fresh] = g_.objects.emplace(id, std::move(o));
    if (!fresh) return fail("object id " + std::to_string(id) + " used twice");
    *where = &it->second;
    return true;
  }
  bool positiveId(int32_t id, const char* what) {
    return id > 0 || fail(std::string(what) + " id " + std::to_string(id) + " is not positive");
  }

  // The type of the slot the next record fills (only when stack_ is not empty).
  BinaryType slotType() const {
    const Frame& f = stack_.back();
    if (!f.isClass) return f.items;
    const ClassInfo& c = g_.classOf(*f.object);
    return c.typed ? c.memberTypes[f.next].binary : BinaryType::Object;
  }

  // Puts a value into the current slot and closes every frame it completes.
  void fillSlots(Value v, int64_t n = 1) {
    Frame& f = stack_.back();
    if (f.isClass) {
      f.object->members[f.next++] = v;
    } else {
      f.left -= n;
      if (v.kind == Value::Kind::Reference) f.object->refs.push_back(v.number);
    }
    popFinished();
  }
  void popFinished() {
    while (!stack_.empty()) {
      const Frame& f = stack_.back();
      bool done = f.isClass ? f.next == f.object->members.size() : f.left == 0;
      if (!done) break;
      stack_.pop_back();
    }
  }

  enum class Shape { Class, String, Array, Reference, Null, Primitive };

  // Whether a record of this shape may stand where a member or item of the
  // given declared type is expected.
  bool fits(Shape s) {
    if (stack_.empty()) {
      if (s == Shape::Class || s == Shape::String || s == Shape::Array) return true;
      return fail("value record outside any object");
    }
    if (s == Shape::Reference || s == Shape::Null) return true;
    bool ok = false;
    switch (slotType()) {
      case BinaryType::Object:
        ok = true;
        break;
      case BinaryType::String:
        ok = s == Shape::String;
        break;
      case BinaryType::SystemClass:
      case BinaryType::Class:
        ok = s == Shape::Class;
        break;
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
      case BinaryType::PrimitiveArray:
        ok = s == Shape::Array;
        break;
      case BinaryType::Primitive:
        ok = false;
        break;
    }
    return ok || fail("record does not match the declared member type");
  }

  // A new object record: it fills the current slot (if any) with a
  // reference to itself, then its own members or items come next.
  void placed(int32_t id) {
    if (!stack_.empty()) fillSlots(Value{Value::Kind::Reference, id});
  }

  // ---- records ----

  bool memberType(MemberType& t, uint8_t raw) {
    if (raw > 7) return fail("invalid member type " + std::to_string(raw));
    t.binary = static_cast<BinaryType>(raw);
    return true;
  }
  bool additionalInfo(MemberType& t) {
    switch (t.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return primitiveType(t.primitive);
      case BinaryType::SystemClass:
        return lengthPrefixed(nullptr, "class name");
      case BinaryType::Class: {
        int32_t lib;
        if (!lengthPrefixed(nullptr, "class name") || !i32(lib, "library id")) return false;
        return knownLibrary(lib);
      }
      default:
        return true;
    }
  }
  bool knownLibrary(int32_t lib) {
    if (!libraries_.count(lib)) return fail("library " + std::to_string(lib) + " not declared before use");
    return true;
  }

  bool classRecord(RecordType rt) {
    if (!fits(Shape::Class)) return false;
    int32_t id;
    if (!i32(id, "object id")) return false;
    size_t classIndex;

    if (rt == RecordType::ClassWithId) {
      int32_t metaId;
      if (!i32(metaId, "metadata id")) return false;
      const Object* meta = g_.find(metaId);
      if (!meta || meta->kind != Object::Kind::Class)
        return fail("metadata id " + std::to_string(metaId) + " names no earlier class");
      classIndex = meta->classIndex;
    } else {
      ClassInfo c;
      int32_t n;
      if (!lengthPrefixed(&c.name, "class name") || !count(n, "member count")) return false;
      // Each member needs at least a one-byte name.
      if (!need(uint64_t(n), "member names")) return false;
      c.memberNames.resize(size_t(n));
      std::unordered_set<std::string_view> seen;
      for (auto& name : c.memberNames) {
        if (!lengthPrefixed(&name, "member name")) return false;
      }
      for (const auto& name : c.memberNames)
        if (!seen.insert(name).second) return fail("member " + name + " named twice");
      c.typed = rt == RecordType::ClassWithMembersAndTypes || rt == RecordType::SystemClassWithMembersAndTypes;
      if (c.typed) {
        if (!need(uint64_t(n), "member types")) return false;
        c.memberTypes.resize(size_t(n));
        for (auto& t : c.memberTypes)
          if (!memberType(t, b_[pos_++])) return false;
        for (auto& t : c.memberTypes)
          if (!additionalInfo(t)) return false;
      }
      if (rt == RecordType::ClassWithMembers || rt == RecordType::ClassWithMembersAndTypes) {
        if (!i32(c.libraryId, "library id") || !positiveId(c.libraryId, "library") || !knownLibrary(c.libraryId))
          return false;
      }
      classIndex = g_.classes.size();
      g_.classes.push_back(std::move(c));
    }

    const size_t members = g_.classes[classIndex].memberNames.size();
    // Every member value takes at least one byte.
    if (!need(members, "member values")) return false;
    Object o;
    o.kind = Object::Kind::Class;
    o.classIndex = classIndex;
    o.members.resize(members);
    Object* obj;
    if (!addObject(id, std::move(o), &obj)) return false;
    placed(id);
    if (members > 0) stack_.push_back(Frame{obj, true, 0, 0, BinaryType::Object});
    return true;
  }

  // Items that are primitives follow the array record directly.
  bool primitiveItems(Object& o, PrimitiveType t, int64_t n) {
    size_t size = fixedSize(t);
    if (!need(uint64_t(n) * (size ? size : 1), "array items")) return false;
    if (t == PrimitiveType::Int32) {
      o.kind = Object::Kind::Int32Array;
      o.ints.resize(size_t(n));
      for (auto& v : o.ints)
        if (!i32(v, "array item")) return false;
      return true;
    }
    o.kind = Object::Kind::OtherArray;
    Value ignored;
    for (int64_t i = 0; i < n; ++i)
      if (!primitive(t, ignored)) return false;
    return true;
  }

  bool arrayOfRecords(int32_t id, int64_t n, BinaryType items, bool simple) {
    Object o;
    o.kind = Object::Kind::OtherArray;
    o.simpleArray = simple;
    Object* obj;
    if (!addObject(id, std::move(o), &obj)) return false;
    placed(id);
    if (n > 0) stack_.push_back(Frame{obj, false, 0, n, items});
    return true;
  }

  bool arraySinglePrimitive() {
    if (!fits(Shape::Array)) return false;
    int32_t id, n;
    PrimitiveType t;
    if (!i32(id, "object id") || !positiveId(id, "array") || !count(n, "array length") || !primitiveType(t))
      return false;
    Object o;
    o.simpleArray = true;
    if (!primitiveItems(o, t, n)) return false;
    Object* obj;
    if (!addObject(id, std::move(o), &obj)) return false;
    placed(id);
    return true;
  }

  bool arraySingle(RecordType rt) {
    if (!fits(Shape::Array)) return false;
    int32_t id, n;
    if (!i32(id, "object id") || !positiveId(id, "array") || !count(n, "array length")) return false;
    return arrayOfRecords(id, n, rt == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object, true);
  }

  bool binaryArray() {
    if (!fits(Shape::Array)) return false;
    int32_t id, rank;
    uint8_t kindRaw;
    if (!i32(id, "object id") || !positiveId(id, "array") || !u8(kindRaw, "array kind")) return false;
    if (kindRaw > 5) return fail("invalid array kind " + std::to_string(kindRaw));
    auto kind = static_cast<BinaryArrayType>(kindRaw);
    if (!count(rank, "array rank")) return false;
    if (rank == 0) return fail("array of rank 0");
    bool offsets = kind == BinaryArrayType::SingleOffset || kind == BinaryArrayType::JaggedOffset ||
                   kind == BinaryArrayType::RectangularOffset;
    bool single = kind == BinaryArrayType::Single || kind == BinaryArrayType::SingleOffset;
    if (single && rank != 1) return fail("single-dimensional array of rank " + std::to_string(rank));
    if (!need(uint64_t(rank) * 4 * (offsets ? 2 : 1), "array lengths")) return false;
    int64_t total = 1;
    for (int32_t i = 0; i < rank; ++i) {
      int32_t len;
      if (!count(len, "array length")) return false;
      total *= len;  // stays exact: checked against the limit at each step
      if (total > std::numeric_limits<int32_t>::max()) return fail("array too large");
    }
    bool zeroBased = true;
    for (int32_t i = 0; offsets && i < rank; ++i) {
      int32_t lb;
      if (!i32(lb, "array lower bound")) return false;
      if (lb != 0) zeroBased = false;
    }
    uint8_t rawType;
    MemberType t;
    if (!u8(rawType, "array item type") || !memberType(t, rawType) || !additionalInfo(t)) return false;
    bool simple = single && zeroBased;
    if (t.binary == BinaryType::Primitive) {
      Object o;
      o.simpleArray = simple;
      if (!primitiveItems(o, t.primitive, total)) return false;
      Object* obj;
      if (!addObject(id, std::move(o), &obj)) return false;
      placed(id);
      return true;
    }
    return arrayOfRecords(id, total, t.binary, simple);
  }

  bool nullRecords(RecordType rt) {
    int64_t n = 1;
    if (rt == RecordType::ObjectNullMultiple256) {
      uint8_t c;
      if (!u8(c, "null count")) return false;
      n = c;
    } else if (rt == RecordType::ObjectNullMultiple) {
      int32_t c;
      if (!count(c, "null count")) return false;
      n = c;
    }
    if (stack_.empty()) return fail("null outside any object");
    if (rt != RecordType::ObjectNull) {
      const Frame& f = stack_.back();
      if (f.isClass) return fail("several nulls for one member");
      if (n == 0 || n > f.left) return fail("null count does not fit the array");
    }
    if (!fits(Shape::Null)) return false;
    fillSlots(Value{}, n);
    return true;
  }

  bool readStream() {
    uint8_t rt;
    int32_t rootId, headerId, major, minor;
    if (!u8(rt, "header")) return false;
    if (rt != uint8_t(RecordType::SerializedStreamHeader)) return fail("stream does not start with a header");
    if (!i32(rootId, "header") || !i32(headerId, "header") || !i32(major, "header") || !i32(minor, "header"))
      return false;
    if (major != 1 || minor != 0)
      return fail("format version " + std::to_string(major) + "." + std::to_string(minor));
    if (rootId == 0) return fail("no root object");
    g_.rootId = rootId;

    for (;;) {
      // A primitive member carries no record header: just its value.
      if (!stack_.empty() && stack_.back().isClass && slotType() == BinaryType::Primitive) {
        const Frame& f = stack_.back();
        Value v;
        if (!primitive(g_.classOf(*f.object).memberTypes[f.next].primitive, v)) return false;
        fillSlots(v);
        continue;
      }
      size_t start = pos_;
      if (!u8(rt, "record")) return false;
      bool ok = true;
      switch (static_cast<RecordType>(rt)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
          ok = classRecord(static_cast<RecordType>(rt));
          break;
        case RecordType::BinaryObjectString: {
          int32_t id;
          ok = fits(Shape::String) && i32(id, "object id") && positiveId(id, "string") &&
               lengthPrefixed(nullptr, "string");
          Object* obj;
          if (ok) {
            Object o;
            o.kind = Object::Kind::String;
            ok = addObject(id, std::move(o), &obj);
          }
          if (ok) placed(id);
          break;
        }
        case RecordType::BinaryArray:
          ok = binaryArray();
          break;
        case RecordType::ArraySinglePrimitive:
          ok = arraySinglePrimitive();
          break;
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
          ok = arraySingle(static_cast<RecordType>(rt));
          break;
        case RecordType::MemberPrimitiveTyped: {
          PrimitiveType t;
          Value v;
          ok = fits(Shape::Primitive) && primitiveType(t) && primitive(t, v);
          if (ok) fillSlots(v);
          break;
        }
        case RecordType::MemberReference: {
          int32_t ref;
          ok = fits(Shape::Reference) && i32(ref, "reference") && positiveId(ref, "referenced");
          if (ok) fillSlots(Value{Value::Kind::Reference, ref});
          break;
        }
        case RecordType::ObjectNull:
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
          ok = nullRecords(static_cast<RecordType>(rt));
          break;
        case RecordType::BinaryLibrary: {
          int32_t id;
          ok = i32(id, "library id") && positiveId(id, "library") && lengthPrefixed(nullptr, "library name");
          if (ok && !libraries_.insert(id).second) ok = fail("library id " + std::to_string(id) + " used twice");
          break;
        }
        case RecordType::MessageEnd:
          if (!stack_.empty()) return fail("stream ends inside an object");
          if (pos_ != b_.size()) return fail(std::to_string(b_.size() - pos_) + " bytes after the end of the stream");
          return true;
        case RecordType::SerializedStreamHeader:
          pos_ = start;
          return fail("second header");
        default:
          pos_ = start;
          return fail("unknown or unsupported record type " + std::to_string(rt));
      }
      if (!ok) return false;
    }
  }

  // ---- after the last record ----

  // Every reference must name an object of the stream, and following
  // references must never lead back to where it started. Iterative
  // depth-first search (three colours), no recursion.
  bool resolve() {
    if (!g_.find(g_.rootId)) return failGraph("root object " + std::to_string(g_.rootId) + " is missing");
    auto edges = [](const Object& o, std::vector<int32_t>& out) {
      out.clear();
      for (const Value& v : o.members)
        if (v.kind == Value::Kind::Reference) out.push_back(v.number);
      out.insert(out.end(), o.refs.begin(), o.refs.end());
    };
    enum : uint8_t { White, Grey, Black };
    std::unordered_map<int32_t, uint8_t> colour;
    colour.reserve(g_.objects.size());
    struct Step {
      int32_t id;
      std::vector<int32_t> next;
      size_t i;
    };
    std::vector<Step> path;
    for (const auto& [startId, startObj] : g_.objects) {
      if (colour[startId] != White) continue;
      path.push_back(Step{startId, {}, 0});
      edges(startObj, path.back().next);
      colour[startId] = Grey;
      while (!path.empty()) {
        Step& s = path.back();
        if (s.i == s.next.size()) {
          colour[s.id] = Black;
          path.pop_back();
          continue;
        }
        int32_t to = s.next[s.i++];
        const Object* o = g_.find(to);
        if (!o) return failGraph("reference to missing object " + std::to_string(to));
        uint8_t& c = colour[to];
        if (c == Grey) return failGraph("reference cycle through object " + std::to_string(to));
        if (c == Black) continue;
        c = Grey;
        path.push_back(Step{to, {}, 0});
        edges(*o, path.back().next);
      }
    }
    return true;
  }
};

}  // namespace

ParseResult parse(std::span<const uint8_t> bytes) { return Parser(bytes).run(); }

}  // namespace nrbf
