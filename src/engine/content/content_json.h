// JSON text of a content file, parsed for the content loader and the tools.
//
// Refused, as a ContentError naming the file, the JSON path where reading
// stopped and the reason: syntax errors, numbers beyond the range of a
// double (1e999), and nesting deeper than kMaxJsonDepth (content is never
// that deep; code that walks a tree can rely on the bound). The parse
// itself uses no recursion.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

inline constexpr size_t kMaxJsonDepth = 64;
// Content files are small; a larger one is refused before it is read.
inline constexpr size_t kMaxJsonBytes = 8u << 20;

nlohmann::json parseContentJson(std::string_view text, const std::string& file);
// Reads (bounded, regular files only) and parses a file on disk; `file`
// names it in errors.
nlohmann::json readContentJson(const std::string& diskPath, const std::string& file);

}  // namespace eng
