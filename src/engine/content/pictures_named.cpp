#include "engine/content/pictures_named.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

constexpr size_t kMaxFiles = 256;  // prefabs placing prefabs: a bound, not a limit met

bool picture(const std::string& s) { return s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0; }

void walk(const nlohmann::json& j, std::vector<std::string>& pictures, std::vector<std::string>& files) {
  if (j.is_array()) {
    for (const auto& v : j) walk(v, pictures, files);
    return;
  }
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.value().is_string()) {
      const std::string& s = it.value().get_ref<const std::string&>();
      if (it.key() == "sprite" && picture(s) && std::find(pictures.begin(), pictures.end(), s) == pictures.end())
        pictures.push_back(s);
      else if (it.key() == "prefab")
        files.push_back(s);
    } else {
      walk(it.value(), pictures, files);
    }
  }
}

}  // namespace

std::vector<std::string> picturesNamed(const std::string& contentRoot, const std::vector<std::string>& files) {
  std::vector<std::string> pictures;
  std::vector<std::string> queue = files;
  std::set<std::string> read;
  for (size_t k = 0; k < queue.size() && read.size() < kMaxFiles; ++k) {
    if (picture(queue[k])) {  // a picture named on its own
      if (std::find(pictures.begin(), pictures.end(), queue[k]) == pictures.end()) pictures.push_back(queue[k]);
      continue;
    }
    if (!read.insert(queue[k]).second) continue;
    std::ifstream in(contentRoot + "/" + queue[k], std::ios::binary);
    if (!in) continue;
    nlohmann::json j = nlohmann::json::parse(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(),
                                             nullptr, false);
    if (!j.is_discarded()) walk(j, pictures, queue);
  }
  return pictures;
}

}  // namespace eng
