#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/address.h"
#include "engine/app/application.h"
#include "app/exit_codes.h"
#include "engine/content/errors.h"
#include "harness.h"
#include "settings/settings.h"

namespace fs = std::filesystem;

namespace {

// A content folder holding only settings.json with `text`.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testing_support::freshDataDir("settings"); }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& text) { std::ofstream(fs::path(dir_) / "settings.json") << text; }
  BuildSettings read() { return BuildSettings::read(eng::ContentLoader(dir_)); }
  std::string dir_;
};

}  // namespace

TEST(BuildSettings, TheBuildsSettingsAreReadOnceWithTheModules) {
  testing_support::Harness h;
  const BuildSettings& s = BuildSettings::current();
  EXPECT_EQ(s.storePageUrl, "https://apps.example.org/store/apps/details?id=org.example.tintrail");
  EXPECT_EQ(s.bannerUnitId, "ca-app-pub-7310489256301174/2046183951");
  EXPECT_EQ(s.sampleKeyword, "puzzle");
  EXPECT_EQ(s.moreGamesLinks.size(), 3u);
  EXPECT_EQ(s.ads.initLatencyFrames, 30);
  EXPECT_EQ(&BuildSettings::current(), &s);  // the same record, not read again
  EXPECT_EQ(tintrail::storePageUrl(), s.storePageUrl);
}

TEST_F(SettingsFile, NoFileGivesTheDefaults) {
  BuildSettings s = read();
  EXPECT_EQ(s.storePageUrl, "");
  EXPECT_TRUE(s.moreGamesLinks.empty());
  EXPECT_EQ(s.ads.initLatencyFrames, ads::AdsBehaviour{}.initLatencyFrames);
}

TEST_F(SettingsFile, ABadValueIsAContentErrorNamingItsKey) {
  struct Case {
    const char* text;
    const char* path;
  };
  const Case cases[] = {
      {R"({"storePageUrl": 5})", "/storePageUrl"},
      {R"({"storePageUrl": "http://apps.example.org/x"})", "/storePageUrl"},
      {R"({"storePageUrl": ""})", "/storePageUrl"},
      {R"({"bannerUnitId": ["a"]})", "/bannerUnitId"},
      {R"({"moreGamesLinks": "https://a.example/x"})", "/moreGamesLinks"},
      {R"({"moreGamesLinks": ["https://a.example/x", "file:///etc/passwd"]})", "/moreGamesLinks/1"},
      {R"({"ads": {"fillRate": 2}})", "/ads"},
      {R"({"storePageURL": "https://apps.example.org/x"})", "/storePageURL"},
      {R"(["storePageUrl"])", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write(c.text);
    try {
      read();
      ADD_FAILURE() << "accepted";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), "settings.json");
      EXPECT_EQ(e.path(), std::string(c.path) == "/" ? "" : c.path);
    }
  }
}

TEST_F(SettingsFile, TheProgramStopsWithTheContentErrorCode) {
  write(R"j({"storePageUrl": "javascript:alert(1)"})j");
  std::string err = dir_ + "/stderr.txt";
  std::string cmd = std::string(TINTRAIL_BINARY) + " --headless --frames 1 --content " + dir_ + " --data-dir " + dir_ +
                    " 2>" + err;
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), tintrail::exit_code::kContent);
  std::ifstream in(err);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("settings.json: /storePageUrl: expected a plain https address"), std::string::npos) << text;
}

TEST(Addresses, OnlyPlainHttpsAddressesAreOpened) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://apps.example.org/store/apps/details?id=org.example.tintrail", true},
      {"http://apps.example.org/x", false},
      {"file:///etc/passwd", false},
      {"https://a.example.org/x y", false},
      {"https://a.example.org/x\"; rm -rf ~", false},
      {"https://-a", false},
      {"https://", false},
      {"", false},
  };
  for (const Case& c : cases) {
    testing_support::resetProcessState();
    EXPECT_EQ(eng::isOpenableAddress(c.url), c.ok) << c.url;
    eng::App::openUrl(c.url);
    EXPECT_EQ(eng::App::openedUrls().size(), c.ok ? 1u : 0u) << c.url;
  }
}
