#include "engine/prefs/prefs.h"

#include <charconv>
#include <cstdint>

#include "engine/app/application.h"
#include "engine/app/log.h"
#include "engine/files/atomic_write.h"
#include "engine/files/bounded_read.h"
#include "engine/files/make_dirs.h"
#include "engine/files/move_aside.h"

namespace eng {

// Format: a header line, then one "key value" line per entry, sorted by key.
// Keys may hold any bytes, so everything outside [A-Za-z0-9._-] is written
// as %XX; a key can then never contain the space, newline or '%' that the
// format relies on.
namespace {

// The header line: the program's (App::program().prefsHeader).
std::string header() { return App::program().prefsHeader + "\n"; }
constexpr size_t kMaxFileBytes = 1 << 20;

struct Store {
  bool loaded = false;
  // The file could not be read this run: it is never written over, and the
  // values set live in memory until the game quits.
  bool leaveFileAlone = false;
  std::map<std::string, int> values;
};
Store& store() {
  static Store s;
  return s;
}

bool plainKeyChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // only the upper-case form we write is accepted
}

std::optional<std::string> unescapeKey(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (plainKeyChar(c)) {
      out.push_back(static_cast<char>(c));
    } else if (c == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2])));
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

void load() {
  Store& st = store();
  st.loaded = true;
  st.values.clear();
  const std::string path = Prefs::filePath();
  ReadResult r = readFileBounded(path, kMaxFileBytes);
  if (r.status == ReadResult::Status::NotFound) return;
  if (r.status == ReadResult::Status::Error) {
    // The bytes may be fine; only the read failed. Writing now would
    // replace every preference the player has with the few set this run.
    st.leaveFileAlone = true;
    Log::write("prefs: " + r.reason + "; starting empty, " + path + " is left as it is");
    return;
  }

  std::string reason = r.reason;
  if (r.ok()) {
    std::string_view text(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
    if (auto values = Prefs::decode(text, &reason)) {
      st.values = std::move(*values);
      return;
    }
  }
  // Keep the player's file for inspection rather than overwrite it later.
  MoveAsideResult moved = moveAside(path, App::dataFile("prefs"));
  if (moved.ok) {
    Log::write("prefs: " + reason + "; kept as " + moved.newPath + ", starting empty");
  } else {
    st.leaveFileAlone = true;
    Log::write("prefs: " + reason + "; " + moved.reason + "; starting empty, " + path + " is left as it is");
  }
}

Store& loaded() {
  if (!store().loaded) load();
  return store();
}

}  // namespace

std::string Prefs::filePath() { return App::dataFile("prefs.txt"); }

bool Prefs::hasKey(const std::string& key) { return loaded().values.count(key) != 0; }

int Prefs::getInt(const std::string& key) {
  const auto& v = loaded().values;
  auto it = v.find(key);
  return it == v.end() ? 0 : it->second;
}

void Prefs::setInt(const std::string& key, int value) {
  Store& st = loaded();
  auto before = st.values.find(key);
  const std::optional<int> previous = before == st.values.end() ? std::nullopt : std::optional<int>(before->second);
  st.values[key] = value;
  if (st.leaveFileAlone) return;
  std::string text = encode(st.values);
  if (text.size() > kMaxFileBytes) {
    // The reader would refuse such a file and every preference would be
    // lost at the next start: the change is refused and the last good file
    // stays, so memory and file still agree.
    if (previous)
      st.values[key] = *previous;
    else
      st.values.erase(key);
    Log::write("prefs: not saved: the file would grow to " + std::to_string(text.size()) +
               " bytes, past its limit of " + std::to_string(kMaxFileBytes));
    return;
  }
  // A value the disk refuses stays in memory: the game goes on.
  FileResult made = makeDirs(App::dataPath());
  FileResult written = made ? replaceFileAtomically(filePath(), text) : made;
  if (!written) Log::write("prefs: not saved: " + written.reason);
}

const std::map<std::string, int>& Prefs::all() { return loaded().values; }

void Prefs::reset() { store() = Store{}; }

std::string Prefs::encode(const std::map<std::string, int>& values) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = header();
  for (const auto& [key, value] : values) {
    for (unsigned char c : key) {
      if (plainKeyChar(c)) {
        out.push_back(static_cast<char>(c));
      } else {
        out.push_back('%');
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 15]);
      }
    }
    out.push_back(' ');
    out += std::to_string(value);
    out.push_back('\n');
  }
  return out;
}

std::optional<std::map<std::string, int>> Prefs::decode(std::string_view text, std::string* reason) {
  auto refuse = [&](size_t line, const std::string& why) -> std::optional<std::map<std::string, int>> {
    if (reason) *reason = "prefs.txt line " + std::to_string(line) + ": " + why;
    return std::nullopt;
  };
  const std::string head = header();
  if (text.substr(0, head.size()) != head) return refuse(1, "not a preferences file");
  std::map<std::string, int> values;
  size_t pos = head.size();
  for (size_t line = 2; pos < text.size(); ++line) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) return refuse(line, "unfinished line");
    std::string_view l = text.substr(pos, end - pos);
    pos = end + 1;
    size_t space = l.find(' ');
    if (space == std::string_view::npos) return refuse(line, "no value");
    auto key = unescapeKey(l.substr(0, space));
    if (!key) return refuse(line, "bad key");
    std::string_view num = l.substr(space + 1);
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
    if (num.empty() || ec != std::errc() || ptr != num.data() + num.size()) return refuse(line, "bad value");
    if (!values.emplace(std::move(*key), value).second) return refuse(line, "key repeated");
  }
  return values;
}

}  // namespace eng
