// HTML colour strings as content and the game use them.
#include <gtest/gtest.h>

#include "engine/core/color.h"

using eng::Color;
using eng::parseHtmlColor;

TEST(HtmlColor, NamesAndHexFormsParseAndUnknownNamesAreTestableErrors) {
  struct Case {
    const char* text;
    bool ok;
    Color want;
  };
  const Case cases[] = {
      {"Red", true, {1, 0, 0, 1}},
      {"yellow", true, {1, 1, 0, 1}},
      {"Blue", true, {0, 0, 1, 1}},
      {"Pink", true, {1, 192 / 255.f, 203 / 255.f, 1}},
      {"Brown", true, {165 / 255.f, 42 / 255.f, 42 / 255.f, 1}},
      {"Purple", true, {128 / 255.f, 0, 128 / 255.f, 1}},
      {"White", true, {1, 1, 1, 1}},
      {"magenta", true, {1, 0, 1, 1}},
      {"grey", true, {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
      {"gray", true, {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
      {"clear", true, {0, 0, 0, 0}},
      {"#FF8000", true, {1, 128 / 255.f, 0, 1}},
      {"#ff800080", true, {1, 128 / 255.f, 0, 128 / 255.f}},
      {"Chartreuse-ish", false, {}},
      {"", false, {}},
      {"#12345", false, {}},
      {"#GG0000", false, {}},
      {"#FF0000FF00", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto got = parseHtmlColor(c.text);
    ASSERT_EQ(got.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_NEAR(got->r, c.want.r, 1e-6);
    EXPECT_NEAR(got->g, c.want.g, 1e-6);
    EXPECT_NEAR(got->b, c.want.b, 1e-6);
    EXPECT_NEAR(got->a, c.want.a, 1e-6);
  }
  EXPECT_EQ(eng::toHtmlColor({1, 0.5f, 0, 1}), "#FF8000FF");
}
