#include "progress/progress_codec.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/content/content_json.h"

namespace {

using nlohmann::json;

constexpr const char* kFormat = "tintrail-progress";

// A shape the reader refuses; the text says where.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const json& member(const json& o, const char* key, json::value_t type, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end()) throw Refused(where + ": no \"" + key + "\"");
  if (it->type() != type && !(type == json::value_t::number_integer && it->is_number_unsigned()))
    throw Refused(where + "/" + key + ": wrong type");
  return *it;
}

int32_t whole(const json& v, int32_t lo, int32_t hi, const std::string& where) {
  if (!v.is_number_integer()) throw Refused(where + ": not a whole number");
  // The reader keeps a number without a sign as unsigned (0 too): compare it as one.
  const bool low = v.is_number_unsigned() ? lo > 0 && v.get<uint64_t>() < uint64_t(lo) : v.get<int64_t>() < lo;
  if (low) throw Refused(where + ": below " + std::to_string(lo));
  if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(hi) : v.get<int64_t>() > hi)
    throw Refused(where + ": above " + std::to_string(hi));
  return static_cast<int32_t>(v.get<int64_t>());
}

int32_t levelKey(const std::string& key, const std::string& where) {
  int32_t n = 0;
  auto [end, err] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (err != std::errc() || end != key.data() + key.size() || n < 1 || key[0] == '0')
    throw Refused(where + ": \"" + key + "\" is not a level number");
  return n;
}

// -- the sections ------------------------------------------------------------

void readPlaying(const json& s, ProgressRecord& r, const std::string& where) {
  r.playing = member(s, "pack", json::value_t::string, where).get<std::string>();
}
json writePlaying(const ProgressRecord& r) { return {{"pack", r.playing}}; }

void readPacks(const json& s, ProgressRecord& r, const std::string& where) {
  for (const auto& [id, p] : s.items()) {
    const std::string at = where + "/" + id;
    if (!p.is_object()) throw Refused(at + ": not an object");
    PackProgress& pack = r.packs[id];
    pack.open = whole(member(p, "open", json::value_t::number_integer, at), 1, INT32_MAX, at + "/open");
    pack.next = whole(member(p, "next", json::value_t::number_integer, at), 1, INT32_MAX, at + "/next");
    for (const auto& [key, stars] : member(p, "stars", json::value_t::object, at).items())
      pack.stars[levelKey(key, at + "/stars")] =
          whole(stars, 1, ProgressRecord::kMaxStars, at + "/stars/" + key);
  }
}
json writePacks(const ProgressRecord& r) {
  json packs = json::object();
  for (const auto& [id, p] : r.packs) {
    json stars = json::object();
    for (const auto& [level, n] : p.stars) stars[std::to_string(level)] = n;
    packs[id] = {{"open", p.open}, {"next", p.next}, {"stars", stars}};
  }
  return packs;
}

void readDaily(const json& s, ProgressRecord& r, const std::string& where) {
  const json& won = member(s, "won", json::value_t::array, where);
  for (size_t i = 0; i < won.size(); ++i)
    r.dailyWon.insert(whole(won[i], 0, INT32_MAX, where + "/won/" + std::to_string(i)));
}
json writeDaily(const ProgressRecord& r) { return {{"won", json(r.dailyWon)}}; }

void readEndless(const json& s, ProgressRecord& r, const std::string& where) {
  EndlessProgress e;
  auto field = [&](const char* key, int32_t lo) {
    return whole(member(s, key, json::value_t::number_integer, where), lo, INT32_MAX, where + "/" + key);
  };
  e.salt = field("salt", 0);
  e.level = field("level", 1);
  e.band = field("band", 1);
  e.fails = field("fails", 0);
  e.won = field("won", 0);
  e.stars = field("stars", 0);
  r.endless = e;
}
json writeEndless(const ProgressRecord& r) {
  if (!r.endless) return nullptr;  // not played yet: no section
  const EndlessProgress& e = *r.endless;
  return {{"salt", e.salt}, {"level", e.level}, {"band", e.band},
          {"fails", e.fails}, {"won", e.won}, {"stars", e.stars}};
}

struct Section {
  const char* name;
  void (*read)(const json& section, ProgressRecord& r, const std::string& where);
  json (*write)(const ProgressRecord& r);
};

// Every section this build knows, in the order written.
constexpr Section kSections[] = {
    {"playing", readPlaying, writePlaying},
    {"packs", readPacks, writePacks},
    {"dailies", readDaily, writeDaily},
    {"endless", readEndless, writeEndless},
};

const Section* known(const std::string& name) {
  for (const Section& s : kSections)
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace

std::vector<uint8_t> encodeProgress(const ProgressRecord& r) {
  json sections = r.otherSections.is_object() ? r.otherSections : json::object();
  for (const Section& s : kSections)
    if (json section = s.write(r); !section.is_null()) sections[s.name] = std::move(section);
  json book = {{"format", kFormat}, {"version", ProgressRecord::kVersion}, {"sections", sections}};
  std::string text = book.dump(1) + "\n";
  return {text.begin(), text.end()};
}

ProgressDecodeResult decodeProgress(std::span<const uint8_t> bytes) {
  ProgressDecodeResult out;
  try {
    json book = eng::parseContentJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                      "progress.json");
    if (!book.is_object()) throw Refused("not a JSON object");
    if (member(book, "format", json::value_t::string, "") != kFormat) throw Refused("/format: not a progress book");
    int32_t version = whole(member(book, "version", json::value_t::number_integer, ""), 1, INT32_MAX, "/version");
    if (version > ProgressRecord::kVersion) {
      out.newer = true;
      out.reason = "written by a newer build (version " + std::to_string(version) + ", this build reads " +
                   std::to_string(ProgressRecord::kVersion) + ")";
      return out;
    }
    ProgressRecord r;
    for (const auto& [name, section] : member(book, "sections", json::value_t::object, "").items()) {
      if (const Section* s = known(name)) {
        if (!section.is_object()) throw Refused("/sections/" + name + ": not an object");
        s->read(section, r, "/sections/" + name);
      } else {
        r.otherSections[name] = section;
      }
    }
    out.record = std::move(r);
  } catch (const std::exception& e) {  // Refused, or the JSON reader's own refusal
    out.reason = std::string("progress book refused: ") + e.what();
  }
  return out;
}
