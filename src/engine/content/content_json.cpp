#include "engine/content/content_json.h"

#include <vector>

#include "engine/content/errors.h"
#include "engine/files/bounded_read.h"

namespace eng {

namespace {

using json = nlohmann::json;

// Builds the document like nlohmann's own parser does, and knows at every
// step where it is: the JSON path of each open container and its current
// key or index.
class Builder : public nlohmann::json_sax<json> {
 public:
  json root;
  std::string error;

  // The open containers' keys and indices. An array that holds an open
  // container has it as its last element; the innermost array's next
  // element is the one being read.
  std::string path() const {
    std::string p;
    for (size_t i = 0; i < open_.size(); ++i) {
      const Open& o = open_[i];
      const bool innermost = i + 1 == open_.size();
      if (o.node->is_array())
        p += "/" + std::to_string(o.node->size() - (innermost ? 0 : 1));
      else if (!o.key.empty() || !innermost)
        p += "/" + o.key;
    }
    return p;
  }

  bool null() override { return value(nullptr); }
  bool boolean(bool v) override { return value(v); }
  bool number_integer(number_integer_t v) override { return value(v); }
  bool number_unsigned(number_unsigned_t v) override { return value(v); }
  bool number_float(number_float_t v, const string_t&) override { return value(v); }
  bool string(string_t& v) override { return value(std::move(v)); }
  bool binary(binary_t& v) override { return value(json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return enter(json::object()); }
  bool key(string_t& k) override {
    open_.back().key = std::move(k);
    return true;
  }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override { return enter(json::array()); }
  bool end_array() override { return leave(); }
  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) override {
    if (e.id == 406)  // the lexer's "number overflow"
      error = "number " + token + " is out of range";
    else
      error = std::string("syntax error: ") + e.what();
    return false;
  }

 private:
  struct Open {
    json* node;
    std::string key;
  };
  std::vector<Open> open_;

  // Where the next value goes.
  json* slot() {
    if (open_.empty()) return &root;
    Open& o = open_.back();
    if (o.node->is_array()) return &o.node->emplace_back();
    return &(*o.node)[o.key];
  }
  bool value(json v) {
    *slot() = std::move(v);
    return true;
  }
  bool enter(json container) {
    if (open_.size() >= kMaxJsonDepth) {
      error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    json* s = slot();
    *s = std::move(container);
    open_.push_back({s, {}});
    return true;
  }
  bool leave() {
    open_.pop_back();
    return true;
  }
};

}  // namespace

json parseContentJson(std::string_view text, const std::string& file) {
  Builder b;
  bool ok = json::sax_parse(text.begin(), text.end(), &b, json::input_format_t::json, true, true);
  if (!ok) throw ContentError(file, b.path(), b.error.empty() ? "not valid JSON" : b.error);
  return std::move(b.root);
}

json readContentJson(const std::string& diskPath, const std::string& file) {
  ReadResult r = readFileBounded(diskPath, kMaxJsonBytes);
  switch (r.status) {
    case ReadResult::Status::Ok:
      break;
    case ReadResult::Status::NotFound:
      throw ContentError(file, "", "file not found");
    case ReadResult::Status::TooLarge:
      throw ContentError(file, "", "file too large (over " + std::to_string(kMaxJsonBytes) + " bytes)");
    case ReadResult::Status::NotRegular:
      throw ContentError(file, "", "not a regular file");
    case ReadResult::Status::Error:
      throw ContentError(file, "", "cannot be read: " + r.reason);
  }
  return parseContentJson(std::string_view(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size()), file);
}

}  // namespace eng
