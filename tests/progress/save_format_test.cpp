// The save file's encoding: what we write, what we accept from other
// writers, and what we refuse.
#include <gtest/gtest.h>

#include "progress/save_codec.h"
#include "test_support.h"

namespace {

using BT = nrbf::BinaryType;
using PT = nrbf::PrimitiveType;
using RT = nrbf::RecordType;
const std::string kList(kIntListTypeName);

Player sample(std::vector<int32_t> list) {
  Player p;
  p.coins = 250;
  p.current_level = 9;
  p.temp_level = 4;
  p.currentPlayer = 2;
  p.levelspassed = 3;
  p.rateus = -1;
  p.purchasedList = std::make_shared<std::vector<int32_t>>(std::move(list));
  return p;
}

void expectRecord(const SaveDecodeResult& r, std::vector<int32_t> ints, std::vector<int32_t> list) {
  ASSERT_TRUE(r.record) << r.reason;
  const PlayerData& d = *r.record;
  EXPECT_EQ((std::vector<int32_t>{d.coins, d.current_level, d.temp_level, d.currentPlayer, d.levelspassed, d.rateus}),
            ints);
  ASSERT_TRUE(d.purchasedList);
  EXPECT_EQ(*d.purchasedList, list);
}

const std::vector<int32_t> kSampleInts = {250, 9, 4, 2, 3, -1};

std::vector<Asm::M> playerMembers() {
  std::vector<Asm::M> ms;
  for (const char* n : {"coins", "current_level", "temp_level", "currentPlayer", "levelspassed", "rateus"})
    ms.push_back({n, BT::Primitive});
  ms.push_back({"purchasedList", BT::SystemClass, PT::Int32, kList});
  return ms;
}
const std::vector<Asm::M> kListMembers = {
    {"_items", BT::PrimitiveArray}, {"_size", BT::Primitive}, {"_version", BT::Primitive}};

// Root PlayerData (id 1) with our sample ints, its list id 3, items id 4.
Asm& samplePlayer(Asm& a, const std::string& className = "PlayerData") {
  a.classTyped(false, 1, className, playerMembers(), 2);
  for (int32_t v : kSampleInts) a.i32(v);
  return a.ref(3);
}

}  // namespace

TEST(SaveFormat, RoundTripKeepsEveryField) {
  for (std::vector<int32_t> list : {std::vector<int32_t>{}, std::vector<int32_t>{0}, std::vector<int32_t>{0, 5, 2}}) {
    expectRecord(decodeSave(encodeSave(PlayerData(sample(list)))), kSampleInts, list);
  }
  std::vector<int32_t> longList;
  for (int i = 0; i < 3000; ++i) longList.push_back(i * 7 - 100);
  expectRecord(decodeSave(encodeSave(PlayerData(sample(longList)))), kSampleInts, longList);

  Player extremes = sample({INT32_MIN, INT32_MAX});
  extremes.coins = INT32_MAX;
  extremes.rateus = INT32_MIN;
  expectRecord(decodeSave(encodeSave(PlayerData(extremes))), {INT32_MAX, 9, 4, 2, 3, INT32_MIN},
               {INT32_MIN, INT32_MAX});
}

TEST(SaveFormat, OurStreamHasThePlatformShape) {
  // Header, library, PlayerData with types, list by reference, its array,
  // message end: the exact bytes a reader on the platform expects.
  Asm a;
  a.header().library(2, std::string(kSaveLibraryName));
  samplePlayer(a);
  a.classTyped(true, 3, kList, kListMembers).ref(4).i32(2).i32(2).intArray(4, {0, 5}).end();
  EXPECT_EQ(encodeSave(PlayerData(sample({0, 5}))), a.bytes());
}

TEST(SaveFormat, ReadsThePlatformFixtureExactly) {
  Bytes b = fixtureBytes();
  ASSERT_EQ(b.size(), 566u);
  expectRecord(decodeSave(b), {1234, 7, 5, 3, 2, -1}, {0, 3});
}

// Streams another writer could produce for the same record.
TEST(SaveFormat, AcceptsOtherValidShapesOfTheRecord) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  std::vector<Case> cases;

  {  // members in another order, other library name and id, extra members
    Asm a;
    a.header().library(77, "Someone.Else, Version=3.1.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef");
    std::vector<Asm::M> ms = playerMembers();
    std::reverse(ms.begin(), ms.end());
    ms.insert(ms.begin() + 2, {"nickname", BT::String});
    ms.push_back({"bonus", BT::Primitive, PT::Int64});
    ms.push_back({"flag", BT::Primitive, PT::Boolean});
    ms.push_back({"anything", BT::Object});
    ms.push_back({"nothing", BT::Object});
    a.classTyped(false, 1, "PlayerData", ms, 77);
    a.ref(3).i32(-1).w.record(RT::BinaryObjectString);
    a.i32(9).w.string("Zoë");
    a.i32(3).i32(2).i32(4).i32(9).i32(250);
    a.i32(5).i32(0).byte(1);                        // Int64 5, Boolean true
    a.byte(uint8_t(RT::MemberPrimitiveTyped)).byte(uint8_t(PT::Double)).i32(0).i32(0);
    a.byte(uint8_t(RT::ObjectNull));
    a.classTyped(true, 3, kList, kListMembers).ref(4).i32(2).i32(7).intArray(4, {0, 5}).end();
    cases.push_back({"reordered, extra members, other library", a.bytes()});
  }
  {  // no member types: every value is a record of its own
    Asm a;
    a.header().library(2, "Lib");
    a.classUntyped(false, 1, "PlayerData",
                   {"coins", "current_level", "temp_level", "currentPlayer", "levelspassed", "rateus", "purchasedList"},
                   2);
    for (int32_t v : kSampleInts) a.typedInt(v);
    a.ref(3);
    a.classUntyped(true, 3, kList, {"_items", "_size", "_version"}).ref(4).typedInt(2).typedInt(0);
    a.intArray(4, {0, 5}).end();
    cases.push_back({"without member types", a.bytes()});
  }
  {  // a second list reusing the first one's metadata (ClassWithId), items as BinaryArray
    Asm a;
    a.header().library(2, "Lib");
    std::vector<Asm::M> ms = playerMembers();
    ms.insert(ms.begin(), {"oldList", BT::SystemClass, PT::Int32, kList});
    a.classTyped(false, 1, "PlayerData", ms, 2).ref(10);
    for (int32_t v : kSampleInts) a.i32(v);
    a.ref(3);
    a.classTyped(true, 10, kList, kListMembers).ref(11).i32(1).i32(1).intArray(11, {8});
    a.classWithId(3, 10).ref(4).i32(2).i32(2);
    a.byte(uint8_t(RT::BinaryArray)).i32(4).byte(0).i32(1).i32(3).byte(uint8_t(BT::Primitive)).byte(uint8_t(PT::Int32));
    a.i32(0).i32(5).i32(99);  // capacity 3, size 2
    a.end();
    cases.push_back({"class by id, BinaryArray items", a.bytes()});
  }
  {  // records in reverse order: every reference points forwards... or back
    Asm a;
    a.header(1).intArray(4, {0, 5, 6, 6}).classTyped(true, 3, kList, kListMembers).ref(4).i32(2).i32(0);
    a.library(2, "Lib");
    samplePlayer(a).end();
    cases.push_back({"root last, references backwards", a.bytes()});
  }
  {  // nested values written in place instead of by reference
    Asm a;
    a.header().library(2, "Lib");
    a.classTyped(false, 1, "PlayerData", playerMembers(), 2);
    for (int32_t v : kSampleInts) a.i32(v);
    a.classTyped(true, 3, kList, kListMembers).intArray(4, {0, 5}).i32(2).i32(0).end();
    cases.push_back({"list and array inline", a.bytes()});
  }
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRecord(decodeSave(c.bytes), kSampleInts, {0, 5});
  }
}

TEST(SaveFormat, ANullSkinListReadsAsSkinZeroBesideTheCounters) {
  SaveDecodeResult r = decodeSave(nullListSave(kSampleInts));
  expectRecord(r, kSampleInts, {0});
  EXPECT_EQ(r.repaired, "purchasedList is null");
  EXPECT_TRUE(decodeSave(encodeSave(PlayerData(sample({0, 3})))).repaired.empty());
}

TEST(SaveFormat, RefusesEveryTruncationAndTrailingByte) {
  for (const Bytes& whole : {encodeSave(PlayerData(sample({0, 5, 2}))), fixtureBytes()}) {
    for (size_t n = 0; n < whole.size(); ++n) {
      SaveDecodeResult r = decodeSave(std::span<const uint8_t>(whole.data(), n));
      EXPECT_FALSE(r.record) << "accepted the first " << n << " bytes";
      EXPECT_FALSE(r.reason.empty());
    }
    Bytes longer = whole;
    longer.push_back(0);
    SaveDecodeResult r = decodeSave(longer);
    EXPECT_FALSE(r.record);
    EXPECT_NE(r.reason.find("after the end"), std::string::npos) << r.reason;
  }
}

TEST(SaveFormat, RefusesDamagedOrForeignStreams) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;  // part of the reason we expect
  };
  auto player = [](auto&& tweakList, const std::string& className = "PlayerData") {
    Asm a;
    a.header().library(2, "Lib");
    samplePlayer(a, className);
    tweakList(a);
    return a.end().bytes();
  };
  auto goodList = [](Asm& a) { a.classTyped(true, 3, kList, kListMembers).ref(4).i32(2).i32(0).intArray(4, {0, 5}); };

  std::vector<Case> cases;
  cases.push_back({"empty", {}, "truncated"});
  {
    Bytes b = encodeSave(PlayerData(sample({0})));
    b[0] = 1;
    cases.push_back({"wrong first record", b, "header"});
    b = encodeSave(PlayerData(sample({0})));
    b[9] = 2;
    cases.push_back({"other format version", b, "version"});
  }
  cases.push_back({"other class", player(goodList, "EnemyData"), "root object is a EnemyData"});
  {
    Asm a;
    a.header().library(2, "Lib").w.record(RT::BinaryLibrary);
    a.i32(3).byte(0xFF).byte(0xFF).byte(0xFF).byte(0xFF).byte(0x07).end();
    cases.push_back({"huge string length", a.bytes(), "truncated"});
  }
  {
    Asm a;
    a.header().w.record(RT::BinaryLibrary);
    a.i32(3).byte(0xFF).byte(0xFF).byte(0xFF).byte(0xFF).byte(0x7F).end();
    cases.push_back({"string length over 5 bytes' limit", a.bytes(), "bad length"});
  }
  cases.push_back({"huge array length", player([](Asm& a) {
                     a.classTyped(true, 3, kList, kListMembers).ref(4).i32(2).i32(0);
                     a.w.record(RT::ArraySinglePrimitive);
                     a.i32(4).i32(0x7FFFFFFF).byte(uint8_t(PT::Int32)).i32(0);
                   }),
                   "truncated array items"});
  cases.push_back({"negative array length", player([](Asm& a) {
                     a.classTyped(true, 3, kList, kListMembers).ref(4).i32(2).i32(0);
                     a.w.record(RT::ArraySinglePrimitive);
                     a.i32(4).i32(-1).byte(uint8_t(PT::Int32));
                   }),
                   "negative array length"});
  {
    Asm a;
    a.header().library(2, "Lib").w.record(RT::ClassWithMembersAndTypes);
    a.i32(1).w.string("PlayerData");
    a.i32(0x7FFFFFF0).end();
    cases.push_back({"huge member count", a.bytes(), "truncated member names"});
  }
  {
    Asm a;
    a.header().w.record(RT::BinaryArray);
    a.i32(4).byte(2).i32(3).i32(0x10000).i32(0x10000).i32(0x10000).end();
    cases.push_back({"array dimensions overflowing", a.bytes(), "too large"});
  }
  cases.push_back({"reference cycle", player([](Asm& a) {
                     a.classTyped(true, 3, kList, {{"_items", BT::PrimitiveArray}, {"_size", BT::Primitive},
                                                    {"owner", BT::Object}});
                     a.ref(4).i32(2).ref(3).intArray(4, {0, 5});
                   }),
                   "cycle"});
  cases.push_back({"missing referenced object", player([](Asm& a) {
                     a.classTyped(true, 3, kList, kListMembers).ref(9).i32(2).i32(0).intArray(4, {0, 5});
                   }),
                   "missing object 9"});
  cases.push_back({"unknown record type", player([](Asm& a) { a.byte(21); }), "unknown or unsupported record type 21"});
  cases.push_back({"record type out of range", player([](Asm& a) { a.byte(40); }), "record type 40"});
  cases.push_back({"size beyond capacity", player([](Asm& a) {
                     a.classTyped(true, 3, kList, kListMembers).ref(4).i32(3).i32(0).intArray(4, {0, 5});
                   }),
                   "does not fit"});
  cases.push_back({"negative size", player([](Asm& a) {
                     a.classTyped(true, 3, kList, kListMembers).ref(4).i32(-1).i32(0).intArray(4, {0, 5});
                   }),
                   "does not fit"});
  cases.push_back({"list that is not a list", player([](Asm& a) { a.intArray(3, {0}); }), "not a list"});
  cases.push_back({"object id used twice", player([&](Asm& a) {
                     goodList(a);
                     a.intArray(4, {1});
                   }),
                   "used twice"});
  {
    Asm a;
    a.header().library(2, "Lib");
    std::vector<Asm::M> ms = playerMembers();
    ms[0].prim = PT::Int64;
    a.classTyped(false, 1, "PlayerData", ms, 2).i32(250).i32(0);
    for (size_t i = 1; i < kSampleInts.size(); ++i) a.i32(kSampleInts[i]);
    a.ref(3);
    goodList(a);
    cases.push_back({"coins of another type", a.end().bytes(), "coins is not a 32-bit integer"});
  }
  {
    Asm a;
    a.header().library(2, "Lib");
    std::vector<Asm::M> ms = playerMembers();
    ms.erase(ms.begin() + 5);
    a.classTyped(false, 1, "PlayerData", ms, 2);
    for (size_t i = 0; i < 5; ++i) a.i32(kSampleInts[i]);
    a.ref(3);
    goodList(a);
    cases.push_back({"member missing", a.end().bytes(), "no member rateus"});
  }
  {
    Asm a;
    a.header().library(2, "Lib");
    a.classTyped(false, 1, "PlayerData", playerMembers(), 5);
    cases.push_back({"library not declared", a.end().bytes(), "library 5 not declared"});
  }
  {
    Asm a;
    a.header().library(2, "Lib");
    a.classTyped(false, 1, "PlayerData", playerMembers(), 2);
    for (int32_t v : kSampleInts) a.i32(v);
    cases.push_back({"ends inside the record", a.end().bytes(), "stream ends inside an object"});
  }
  {
    Asm a;
    a.header().library(2, "Lib").w.record(RT::ClassWithMembersAndTypes);
    a.i32(1).byte(3).byte(0xC3).byte(0x28).byte(0x41);
    cases.push_back({"invalid UTF-8", a.end().bytes(), "invalid UTF-8"});
  }
  {
    Asm a;
    a.header(3).library(2, "Lib");
    samplePlayer(a);
    goodList(a);
    cases.push_back({"root is the list", a.end().bytes(), "root object is a System.Collections"});
  }
  {
    Asm a;
    a.header().library(2, "Lib");
    samplePlayer(a).ref(3).end();
    cases.push_back({"reference outside any object", a.bytes(), "outside any object"});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveDecodeResult r = decodeSave(c.bytes);
    EXPECT_FALSE(r.record);
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << "reason: " << r.reason;
  }
}
