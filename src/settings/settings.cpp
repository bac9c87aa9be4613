#include "settings/settings.h"

#include "engine/app/log.h"
#include "engine/content/content_loader.h"
#include "engine/content/errors.h"

namespace tintrail {

namespace {
constexpr size_t kMaxUrlLength = 2048;
constexpr const char* kSettingsFile = "settings.json";
}  // namespace

bool isPlainHttpsUrl(const std::string& url) {
  const std::string scheme = "https://";
  if (url.size() <= scheme.size() || url.size() > kMaxUrlLength || url.compare(0, scheme.size(), scheme) != 0)
    return false;
  // Printable ASCII without spaces or quotes: nothing an opener could read
  // as a second argument or an option.
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
  return url[scheme.size()] != '/' && url[scheme.size()] != '-';
}

std::string storePageUrl() {
  eng::ContentLoader* content = eng::ContentLoader::current();
  if (!content) return "";
  std::string url;
  try {
    nlohmann::json j = content->readJson(kSettingsFile);
    if (j.is_object() && j.contains("storePageUrl") && j["storePageUrl"].is_string())
      url = j["storePageUrl"].get<std::string>();
  } catch (const eng::ContentError& e) {
    eng::Log::write(std::string("settings: ") + e.what());
    return "";
  }
  if (!isPlainHttpsUrl(url)) {
    eng::Log::write("settings: storePageUrl is missing or not a plain https address");
    return "";
  }
  return url;
}

}  // namespace tintrail
