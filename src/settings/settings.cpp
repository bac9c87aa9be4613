#include "settings/settings.h"

#include <filesystem>
#include <map>
#include <stdexcept>

#include "engine/app/address.h"
#include "engine/app/log.h"
#include "engine/content/errors.h"

namespace {

using nlohmann::json;
using Reader = void (*)(BuildSettings&, const json& value, const std::string& path);

constexpr const char* kFile = "settings.json";

[[noreturn]] void refuse(const std::string& path, const std::string& reason) {
  throw eng::ContentError(kFile, path, reason);
}

std::string textOf(const json& v, const std::string& path) {
  if (!v.is_string()) refuse(path, "expected a string");
  return v.get<std::string>();
}

std::string addressOf(const json& v, const std::string& path) {
  std::string s = textOf(v, path);
  if (!eng::isOpenableAddress(s)) refuse(path, "expected a plain https address");
  return s;
}

template <std::string BuildSettings::*M>
void text(BuildSettings& s, const json& v, const std::string& path) {
  s.*M = textOf(v, path);
}

template <std::string BuildSettings::*M>
void address(BuildSettings& s, const json& v, const std::string& path) {
  s.*M = addressOf(v, path);
}

template <std::vector<std::string> BuildSettings::*M>
void addresses(BuildSettings& s, const json& v, const std::string& path) {
  if (!v.is_array()) refuse(path, "expected an array of addresses");
  (s.*M).clear();
  for (size_t i = 0; i < v.size(); ++i) (s.*M).push_back(addressOf(v[i], path + "/" + std::to_string(i)));
}

// A whole number from lo to hi, for the settings that count something.
template <int BuildSettings::*M, int lo, int hi>
void whole(BuildSettings& s, const json& v, const std::string& path) {
  if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
    refuse(path, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  s.*M = v.get<int>();
}

void adsBehaviour(BuildSettings& s, const json& v, const std::string& path) {
  try {
    s.ads.merge(v);
  } catch (const std::invalid_argument& e) {
    refuse(path, e.what());
  }
}

void interstitialPacing(BuildSettings& s, const json& v, const std::string& path) {
  try {
    s.interstitials = InterstitialPacing::fromJson(v);
  } catch (const std::invalid_argument& e) {
    refuse(path, e.what());
  }
}

// Every key the file may hold.
const std::map<std::string, Reader>& keys() {
  static const std::map<std::string, Reader> table = {
      {"storePageUrl", address<&BuildSettings::storePageUrl>},
      {"bannerUnitId", text<&BuildSettings::bannerUnitId>},
      {"interstitialUnitId", text<&BuildSettings::interstitialUnitId>},
      {"rewardedUnitId", text<&BuildSettings::rewardedUnitId>},
      {"rewardedInterstitialUnitId", text<&BuildSettings::rewardedInterstitialUnitId>},
      {"developerTestDeviceId", text<&BuildSettings::developerTestDeviceId>},
      {"requestTestDeviceId", text<&BuildSettings::requestTestDeviceId>},
      {"sampleKeyword", text<&BuildSettings::sampleKeyword>},
      {"moreGamesLinks", addresses<&BuildSettings::moreGamesLinks>},
      {"interstitials", interstitialPacing},
      {"ads", adsBehaviour},
      {"hintPrice", whole<&BuildSettings::hintPrice, 0, 1'000'000>},
  };
  return table;
}

}  // namespace

BuildSettings BuildSettings::read(const eng::ContentLoader& content) {
  BuildSettings s;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(content.root()) / kFile, ec)) return s;
  json j = content.readJson(kFile);
  if (!j.is_object()) refuse("", "expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto reader = keys().find(it.key());
    if (reader == keys().end()) refuse("/" + it.key(), "unknown setting");
    reader->second(s, *it, "/" + it.key());
  }
  return s;
}

const BuildSettings& BuildSettings::current() {
  static const BuildSettings defaults;
  eng::Engine* engine = eng::Engine::current();
  SettingsModule* m = engine ? engine->module<SettingsModule>() : nullptr;
  return m ? m->settings : defaults;
}

namespace tintrail {

std::string storePageUrl() {
  const std::string& url = BuildSettings::current().storePageUrl;
  if (url.empty()) eng::Log::write("settings: no storePageUrl; the store page is not opened");
  return url;
}

}  // namespace tintrail
