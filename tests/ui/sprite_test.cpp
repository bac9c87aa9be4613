#include "engine/render/sprite.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "ui_harness.h"

namespace uitest {
namespace {

class SpriteTest : public UiTest {};

TEST_F(SpriteTest, SizesFromThePngHeader) {
  writeFile("sprites/ball.png", pngHeader(64, 32));
  auto roots = load(R"([{"name": "A", "scale": 2, "components": [{"type": "SpriteRenderer", "sprite": "sprites/ball.png"}]},
    {"name": "B", "components": [{"type": "SpriteRenderer", "sprite": {"image": "sprites/ball.png", "pixelsPerUnit": 32}}]},
    {"name": "C", "components": [{"type": "SpriteRenderer", "sprite": "builtin:ring"}]},
    {"name": "D", "components": [{"type": "SpriteRenderer", "sprite": null}]}])");
  auto sprite = [&](int i) { return roots[i]->getComponent<eng::SpriteRenderer>()->sprite; };
  EXPECT_EQ(sprite(0)->pixelWidth, 64);
  EXPECT_EQ(sprite(0)->pixelHeight, 32);
  EXPECT_NEAR(roots[0]->getComponent<eng::SpriteRenderer>()->bounds().size().x, 1.28f, 1e-5);
  EXPECT_EQ(sprite(1)->worldSize(), (eng::Vec2{2, 1}));
  EXPECT_EQ(sprite(2)->pixelWidth, 100);
  EXPECT_EQ(sprite(3), nullptr);
  EXPECT_EQ(eng::FieldCodec<eng::SpriteRef>::write(sprite(0)), "sprites/ball.png");
}

TEST_F(SpriteTest, ArraysOfSprites) {
  writeFile("sprites/a.png", pngHeader(10, 10));
  struct Holder : eng::Component {
    std::vector<eng::SpriteRef> icons;
  };
  eng::Registry::global().add<Holder>("IconHolder").field("icons", &Holder::icons);
  auto roots = load(R"([{"name": "H", "components": [{"type": "IconHolder", "icons": ["sprites/a.png", "builtin:circle"]}]}])");
  auto& icons = roots[0]->getComponent<Holder>()->icons;
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[1]->image, "builtin:circle");
}

TEST_F(SpriteTest, BadSpritesAreContentErrorsNamingTheAsset) {
  writeFile("sprites/fake.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  writeFile("sprites/huge.png", pngHeader(1u << 20, 4));
  struct Case {
    const char* value;
    const char* inMessage;
  };
  const Case cases[] = {
      {R"("sprites/missing.png")", "sprites/missing.png"},
      {R"("sprites/fake.png")", "sprites/fake.png is not a PNG image"},
      {R"("sprites/huge.png")", "sprites/huge.png has an unusable image size"},
      {R"("../outside.png")", "../outside.png"},
      {R"("/etc/passwd")", "/etc/passwd"},
      {R"("builtin:star")", "builtin:star"},
      {R"(12)", "expected a sprite"},
      {R"({"image": "sprites/fake.png", "pixelsPerUnit": 0})", "positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    try {
      load(std::string(R"([{"name": "X", "components": [{"type": "Image", "sprite": )") + c.value + "}]}]");
      ADD_FAILURE() << "accepted";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), "test.json");
      EXPECT_EQ(e.path().rfind("/objects/0/components/0/sprite", 0), 0u) << e.path();
      EXPECT_NE(std::string(e.what()).find(c.inMessage), std::string::npos) << e.what();
    }
  }
}

TEST(PngHeader, ReadsOnlyRealPngHeaders) {
  int w = 0, h = 0;
  std::string why;
  EXPECT_FALSE(eng::readPngSize("/nonexistent/file.png", &w, &h, &why));
  EXPECT_EQ(why, "cannot be opened");
}

}  // namespace
}  // namespace uitest
