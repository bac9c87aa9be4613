// Shared by the save file tests: a scratch data folder per test, and a
// small assembler for hand-made streams.
#pragma once
#include "build_info.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/log.h"
#include "harness.h"
#include "progress/nrbf_writer.h"
#include "progress/save_codec.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.path().empty());
    root_ = scratch_.path();
    testing_support::resetProcessState(root_ + "/data");
  }

  std::string data() const { return root_ + "/data"; }

  static Bytes readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
  }
  static void writeAll(const std::string& path, const Bytes& b) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  static bool logHas(const std::string& text) {
    for (const auto& l : eng::Log::since(0))
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  testing_support::ScratchDir scratch_{"tintrail-save"};
  std::string root_;
};

inline Bytes fixtureBytes() {
  std::ifstream f(std::string(TINTRAIL_SOURCE_TESTS) + "/progress/fixtures/platform_player.dat", std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Writes streams record by record; each helper writes one whole record.
struct Asm {
  nrbf::Writer w;
  using RT = nrbf::RecordType;
  using BT = nrbf::BinaryType;
  using PT = nrbf::PrimitiveType;

  Asm& header(int32_t root = 1) {
    w.record(RT::SerializedStreamHeader);
    w.i32(root);
    w.i32(-1);
    w.i32(1);
    w.i32(0);
    return *this;
  }
  Asm& library(int32_t id, const std::string& name) {
    w.record(RT::BinaryLibrary);
    w.i32(id);
    w.string(name);
    return *this;
  }
  Asm& ref(int32_t id) {
    w.record(RT::MemberReference);
    w.i32(id);
    return *this;
  }
  Asm& i32(int32_t v) {
    w.i32(v);
    return *this;
  }
  Asm& typedInt(int32_t v) {  // MemberPrimitiveTyped Int32
    w.record(RT::MemberPrimitiveTyped);
    w.type(PT::Int32);
    w.i32(v);
    return *this;
  }
  Asm& byte(uint8_t b) {
    w.u8(b);
    return *this;
  }
  Asm& end() {
    w.record(RT::MessageEnd);
    return *this;
  }
  // A typed class record: members as (name, binary type, primitive type or 0).
  struct M {
    std::string name;
    BT type;
    PT prim = PT::Int32;
    std::string className = {};
  };
  Asm& classTyped(bool system, int32_t id, const std::string& name, const std::vector<M>& ms, int32_t lib = 0) {
    w.record(system ? RT::SystemClassWithMembersAndTypes : RT::ClassWithMembersAndTypes);
    w.i32(id);
    w.string(name);
    w.i32(int32_t(ms.size()));
    for (auto& m : ms) w.string(m.name);
    for (auto& m : ms) w.type(m.type);
    for (auto& m : ms) {
      if (m.type == BT::Primitive || m.type == BT::PrimitiveArray) w.type(m.prim);
      if (m.type == BT::SystemClass) w.string(m.className);
      if (m.type == BT::Class) {
        w.string(m.className);
        w.i32(lib);
      }
    }
    if (!system) w.i32(lib);
    return *this;
  }
  Asm& classUntyped(bool system, int32_t id, const std::string& name, const std::vector<std::string>& names,
                    int32_t lib = 0) {
    w.record(system ? RT::SystemClassWithMembers : RT::ClassWithMembers);
    w.i32(id);
    w.string(name);
    w.i32(int32_t(names.size()));
    for (auto& n : names) w.string(n);
    if (!system) w.i32(lib);
    return *this;
  }
  Asm& classWithId(int32_t id, int32_t meta) {
    w.record(RT::ClassWithId);
    w.i32(id);
    w.i32(meta);
    return *this;
  }
  Asm& intArray(int32_t id, const std::vector<int32_t>& items) {
    w.record(RT::ArraySinglePrimitive);
    w.i32(id);
    w.i32(int32_t(items.size()));
    w.type(PT::Int32);
    for (int32_t v : items) w.i32(v);
    return *this;
  }
  Bytes bytes() { return w.bytes(); }
};

// A well-formed PlayerData stream whose purchasedList is null.
inline Bytes nullListSave(const std::vector<int32_t>& ints) {
  using BT = nrbf::BinaryType;
  Asm a;
  a.header().library(2, "Lib");
  std::vector<Asm::M> ms;
  for (const char* n : {"coins", "current_level", "temp_level", "currentPlayer", "levelspassed", "rateus"})
    ms.push_back({n, BT::Primitive});
  ms.push_back({"purchasedList", BT::SystemClass, nrbf::PrimitiveType::Int32, std::string(kIntListTypeName)});
  a.classTyped(false, 1, "PlayerData", ms, 2);
  for (int32_t v : ints) a.i32(v);
  a.byte(uint8_t(nrbf::RecordType::ObjectNull)).end();
  return a.bytes();
}
