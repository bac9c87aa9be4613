#include "ads/ad_settings.h"

#include <filesystem>
#include <map>

#include "engine/content/content_loader.h"
#include "engine/content/errors.h"

namespace {

std::string text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An address from content is only ever opened as a web address, never as a
// local file or another scheme.
bool webAddress(const std::string& s) {
  return (s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0) && s.size() < 2048 &&
         s.find_first_of(" \t\r\n\"") == std::string::npos;
}

AdSettings read(const eng::ContentLoader& content) {
  AdSettings s;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(content.root()) / "settings.json", ec)) return s;
  nlohmann::json j;
  try {
    j = content.readJson("settings.json");
  } catch (const eng::ContentError&) {
    return s;
  }
  if (!j.is_object()) return s;
  s.bannerUnitId = text(j, "bannerUnitId");
  s.interstitialUnitId = text(j, "interstitialUnitId");
  s.rewardedUnitId = text(j, "rewardedUnitId");
  s.rewardedInterstitialUnitId = text(j, "rewardedInterstitialUnitId");
  s.developerTestDeviceId = text(j, "developerTestDeviceId");
  s.requestTestDeviceId = text(j, "requestTestDeviceId");
  s.sampleKeyword = text(j, "sampleKeyword");
  if (auto it = j.find("moreGamesLinks"); it != j.end() && it->is_array())
    for (const auto& l : *it)
      if (l.is_string() && webAddress(l.get<std::string>())) s.moreGamesLinks.push_back(l.get<std::string>());
  return s;
}

}  // namespace

const AdSettings& AdSettings::current() {
  static std::map<std::string, AdSettings> byRoot;  // main thread only
  static const AdSettings none;
  eng::ContentLoader* c = eng::ContentLoader::current();
  if (!c) return none;
  auto it = byRoot.find(c->root());
  if (it == byRoot.end()) it = byRoot.emplace(c->root(), read(*c)).first;
  return it->second;
}
