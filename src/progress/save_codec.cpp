#include "progress/save_codec.h"

#include "engine/files/bounded_read.h"
#include "progress/nrbf_reader.h"
#include "progress/nrbf_writer.h"
#include "progress/save_system.h"

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Object and library ids as the platform's serializer numbers them: the
// root first, then everything in the order it is met.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kListId = 3;
constexpr int32_t kItemsId = 4;

constexpr const char* kIntFields[] = {"coins", "current_level", "temp_level", "currentPlayer", "levelspassed",
                                      "rateus"};

}  // namespace

std::vector<uint8_t> encodeSave(const PlayerData& d) {
  nrbf::Writer w;
  w.record(RecordType::SerializedStreamHeader);
  w.i32(kRootId);
  w.i32(-1);  // no header objects
  w.i32(1);   // format version 1.0
  w.i32(0);

  w.record(RecordType::BinaryLibrary);
  w.i32(kLibraryId);
  w.string(kSaveLibraryName);

  // PlayerData: seven members with their types, in declared order.
  w.record(RecordType::ClassWithMembersAndTypes);
  w.i32(kRootId);
  w.string("PlayerData");
  w.i32(7);
  for (const char* name : kIntFields) w.string(name);
  w.string("purchasedList");
  for (int i = 0; i < 6; ++i) w.type(BinaryType::Primitive);
  w.type(BinaryType::SystemClass);
  for (int i = 0; i < 6; ++i) w.type(PrimitiveType::Int32);
  w.string(kIntListTypeName);
  w.i32(kLibraryId);
  for (int32_t v : {d.coins, d.current_level, d.temp_level, d.currentPlayer, d.levelspassed, d.rateus}) w.i32(v);
  if (!d.purchasedList) {
    w.record(RecordType::ObjectNull);
    w.record(RecordType::MessageEnd);
    return std::move(w.bytes());
  }
  w.record(RecordType::MemberReference);
  w.i32(kListId);

  // The list: its item array (by reference), size and version.
  const std::vector<int32_t>& items = *d.purchasedList;
  w.record(RecordType::SystemClassWithMembersAndTypes);
  w.i32(kListId);
  w.string(kIntListTypeName);
  w.i32(3);
  w.string("_items");
  w.string("_size");
  w.string("_version");
  w.type(BinaryType::PrimitiveArray);
  w.type(BinaryType::Primitive);
  w.type(BinaryType::Primitive);
  w.type(PrimitiveType::Int32);
  w.type(PrimitiveType::Int32);
  w.type(PrimitiveType::Int32);
  w.record(RecordType::MemberReference);
  w.i32(kItemsId);
  w.i32(static_cast<int32_t>(items.size()));
  w.i32(static_cast<int32_t>(items.size()));  // one change per item appended

  w.record(RecordType::ArraySinglePrimitive);
  w.i32(kItemsId);
  w.i32(static_cast<int32_t>(items.size()));
  w.type(PrimitiveType::Int32);
  for (int32_t v : items) w.i32(v);

  w.record(RecordType::MessageEnd);
  return std::move(w.bytes());
}

namespace {

SaveDecodeResult refused(std::string why) {
  SaveDecodeResult r;
  r.reason = std::move(why);
  return r;
}

}  // namespace

SaveDecodeResult decodeSave(std::span<const uint8_t> bytes) {
  nrbf::ParseResult parsed = nrbf::parse(bytes);
  if (!parsed.graph) return refused(parsed.reason);
  const nrbf::Graph& g = *parsed.graph;

  const nrbf::Object* root = g.find(g.rootId);
  if (root->kind != nrbf::Object::Kind::Class) return refused("root object is not a class");
  // Types are never looked up by name; the name only tells which record
  // this is. The library that declares it does not matter.
  if (g.classOf(*root).name != "PlayerData") return refused("root object is a " + g.classOf(*root).name);

  Player p;
  int32_t* fields[] = {&p.coins, &p.current_level, &p.temp_level, &p.currentPlayer, &p.levelspassed, &p.rateus};
  for (size_t i = 0; i < 6; ++i) {
    const nrbf::Value* v = g.member(*root, kIntFields[i]);
    if (!v) return refused(std::string("PlayerData has no member ") + kIntFields[i]);
    if (v->kind != nrbf::Value::Kind::Int32) return refused(std::string(kIntFields[i]) + " is not a 32-bit integer");
    *fields[i] = v->number;
  }

  const nrbf::Value* list = g.member(*root, "purchasedList");
  if (!list) return refused("PlayerData has no member purchasedList");
  if (list->kind == nrbf::Value::Kind::Null) {
    // Skin 0 is owned from the start; nothing else can be told.
    p.purchasedList = std::make_shared<std::vector<int32_t>>(1, 0);
    SaveDecodeResult r;
    r.record.emplace(p);
    r.repaired = "purchasedList is null";
    return r;
  }
  if (list->kind != nrbf::Value::Kind::Reference) return refused("purchasedList is not a list");
  const nrbf::Object* listObj = g.find(list->number);
  if (!listObj || listObj->kind != nrbf::Object::Kind::Class) return refused("purchasedList is not a list");
  // A list is known by its shape: an Int32 item array and a size.
  const nrbf::Value* itemsRef = g.member(*listObj, "_items");
  const nrbf::Value* size = g.member(*listObj, "_size");
  if (!itemsRef || !size) return refused("purchasedList is not a list of integers");
  if (size->kind != nrbf::Value::Kind::Int32) return refused("purchasedList size is not a 32-bit integer");
  if (itemsRef->kind != nrbf::Value::Kind::Reference) return refused("purchasedList has no item array");
  const nrbf::Object* items = g.find(itemsRef->number);
  if (!items || items->kind != nrbf::Object::Kind::Int32Array || !items->simpleArray)
    return refused("purchasedList items are not a simple Int32 array");
  if (size->number < 0 || size_t(size->number) > items->ints.size())
    return refused("purchasedList size " + std::to_string(size->number) + " does not fit its " +
                   std::to_string(items->ints.size()) + " items");
  // Only the first _size items belong to the list; the rest is spare capacity.
  p.purchasedList = std::make_shared<std::vector<int32_t>>(items->ints.begin(), items->ints.begin() + size->number);

  SaveDecodeResult r;
  r.record.emplace(p);
  return r;
}

SaveDecodeResult readSaveFile(const std::string& path) {
  eng::ReadResult file = eng::readFileBounded(path, SaveSystem::kMaxFileBytes);
  if (!file.ok()) return refused(file.reason);
  return decodeSave(file.bytes);
}
