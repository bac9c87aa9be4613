// A small engine with the drawing and UI modules, a scratch content folder
// and helpers to build object trees from JSON text and step frames.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/content/blueprint.h"
#include "engine/content/type_builder.h"
#include "engine/loop/engine.h"
#include "engine/render/register_render.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/ui_module.h"
#include "harness.h"

namespace uitest {

// Records what the game side of input saw each frame.
class TouchProbe : public eng::Component {
 public:
  std::vector<int> counts;
  void update() override { counts.push_back(eng::Input::touchCount()); }
};

// Target of click bindings.
class ClickProbe : public eng::Component {
 public:
  int hits = 0;
  int lastArg = -1;
  void Hit() { ++hits; }
  void HitWith(int a) {
    ++hits;
    lastArg = a;
  }
};

inline void registerProbes() {
  eng::registerRenderComponents();
  eng::registerUiComponents();
  eng::Registry::global().add<TouchProbe>("TouchProbe");
  eng::Registry::global().add<ClickProbe>("ClickProbe").op("Hit", &ClickProbe::Hit).op("HitWith", &ClickProbe::HitWith);
}

inline std::vector<unsigned char> pngHeader(uint32_t w, uint32_t h) {
  std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
  b.insert(b.end(), {8, 6, 0, 0, 0});
  return b;
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerProbes();
    testing_support::resetProcessState();
    eng::Screen::setSize(1080, 1920);
    static int n = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("tintrail_ui_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(root_ / "sprites");
    engine_ = std::make_unique<eng::Engine>(root_.string());
    engine_->addModule(std::make_unique<eng::RenderSystem>(*engine_));
    engine_->addModule(std::make_unique<eng::UiModule>(*engine_));
  }
  void TearDown() override {
    engine_.reset();
    testing_support::resetProcessState();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  void writeFile(const std::string& rel, const std::vector<unsigned char>& bytes) {
    std::ofstream out(root_ / rel, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Builds the objects of a scene given as JSON text ({"objects": [...]}).
  std::vector<eng::GameObject*> load(const std::string& objectsJson) {
    auto sc = engine_->content.sceneFromText("{\"name\": \"t\", \"objects\": " + objectsJson + "}", "test.json");
    std::vector<eng::Template> roots(sc->roots.begin(), sc->roots.end());
    return eng::instantiateAll(engine_->world, roots, nullptr);
  }
  eng::GameObject* at(const std::string& path) const { return engine_->world.findByPath(path); }
  void frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) engine_->frame(dt);
  }
  eng::RenderList render(int w = 1080, int h = 1920) const {
    eng::RenderList list;
    list.width = w;
    list.height = h;
    eng::RenderSystem::current()->build(list);
    return list;
  }
  eng::Engine& engine() { return *engine_; }

  std::filesystem::path root_;
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace uitest
