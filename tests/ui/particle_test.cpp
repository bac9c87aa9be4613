#include "engine/render/particle_system.h"

#include "engine/time/time.h"
#include "ui_harness.h"

namespace uitest {
namespace {

using eng::ParticleSystem;

const char* kScene = R"([
  {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Fx", "position": [1, 1], "components": [{"type": "ParticleSystem", "duration": 0.5, "burstCount": 12,
    "rate": 20, "startLifetime": 1, "startSpeed": 3, "gravity": 9.8, "startColor": "orange", "playOnAwake": true}]},
  {"name": "Fx2", "position": [1, 1], "components": [{"type": "ParticleSystem", "duration": 0.5, "burstCount": 12,
    "startLifetime": 1, "startSpeed": 3}]}
])";

class ParticleTest : public UiTest {
 protected:
  std::vector<float> runAndSample(uint64_t seed) {
    engine_.reset();
    eng::App::seed(seed);
    engine_ = std::make_unique<eng::Engine>(root_.string());
    engine_->addModule(std::make_unique<eng::RenderSystem>(*engine_));
    engine_->addModule(std::make_unique<eng::UiModule>(*engine_));
    load(kScene);
    frames(20);
    std::vector<float> out;
    for (auto& p : at("/Fx")->getComponent<ParticleSystem>()->particles()) out.insert(out.end(), {p.position.x, p.position.y});
    return out;
  }
  ParticleSystem* fx(const char* p = "/Fx") { return at(p)->getComponent<ParticleSystem>(); }
};

TEST_F(ParticleTest, SameSeedSameParticles) {
  std::vector<float> a = runAndSample(7), b = runAndSample(7), c = runAndSample(8);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(ParticleTest, EmittersOfOneRunDiffer) {
  load(kScene);
  fx("/Fx2")->play();
  fx("/Fx")->rate = 0;
  frames(3);
  ASSERT_EQ(fx("/Fx")->particles().size(), fx("/Fx2")->particles().size());
  EXPECT_NE(fx("/Fx")->particles()[0].position, fx("/Fx2")->particles()[0].position);
}

TEST_F(ParticleTest, PlayStopAndLifetime) {
  load(kScene);
  ParticleSystem* p = fx();
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(p->configuredDuration(), 0.5f);
  frames(1);
  EXPECT_EQ(p->particles().size(), 12u);  // the burst at the start
  frames(30);                              // 0.5 s: the steady rate has added its share
  EXPECT_NEAR(static_cast<double>(p->particles().size()), 12 + 10, 1);
  frames(60);  // emission over and every particle's life spent
  EXPECT_TRUE(p->particles().empty());
  EXPECT_FALSE(p->isPlaying());

  p->play();
  frames(2);
  p->stop();
  EXPECT_FALSE(p->isPlaying());
  size_t alive = p->particles().size();
  EXPECT_GT(alive, 0u);
  frames(1);
  EXPECT_LE(p->particles().size(), alive);  // no new ones; the old ones live on
}

TEST_F(ParticleTest, SizeOverLifeAndClearingStop) {
  load(kScene);
  ParticleSystem* p = fx("/Fx2");
  p->startSize = 1.f;
  p->endSize = 2.f;
  p->startSpeed = 0.f;
  p->play();
  frames(1);
  ASSERT_FALSE(p->particles().empty());
  float first = p->particles()[0].size;
  frames(20);
  EXPECT_GT(p->particles()[0].size, first);  // grows towards endSize
  EXPECT_LE(p->particles()[0].size, 2.f);
  p->clearOnStop = true;
  p->stop();
  EXPECT_TRUE(p->particles().empty());  // the mark goes at once
}

TEST_F(ParticleTest, GameTimeInactiveAndLooping) {
  load(kScene);
  ParticleSystem* p = fx();
  frames(1);
  eng::Vec2 before = p->particles()[0].position;
  eng::Time::setTimeScale(0);
  frames(10);
  EXPECT_EQ(p->particles()[0].position, before);
  eng::Time::setTimeScale(1);
  at("/Fx")->setActive(false);
  frames(10);
  EXPECT_EQ(p->particles()[0].position, before);
  EXPECT_TRUE(render().cmds.empty());
  at("/Fx")->setActive(true);

  ParticleSystem* loop = fx("/Fx2");
  loop->looping = true;
  loop->duration = 0.1f;
  loop->maxParticles = 30;
  loop->play();
  frames(60);
  EXPECT_TRUE(loop->isPlaying());
  // A burst every 0.1 s keeps several bursts alive, never more than the cap.
  EXPECT_GT(loop->particles().size(), 12u);
  EXPECT_LE(loop->particles().size(), 30u);
}

TEST_F(ParticleTest, AbsurdRatesStayWithinTheCap) {
  load(kScene);
  ParticleSystem* p = fx("/Fx2");
  p->rate = 3e38f;
  p->maxParticles = 50;
  p->play();
  frames(3);
  EXPECT_EQ(p->particles().size(), 50u);
  p->rate = -5;
  p->play();
  frames(3);
  EXPECT_LE(p->particles().size(), 50u);
}

TEST_F(ParticleTest, DrawnAsFadingQuads) {
  load(kScene);
  frames(31);
  eng::RenderList list = render();
  ASSERT_EQ(list.cmds.size(), fx()->particles().size());
  for (const eng::DrawCmd& c : list.cmds) {
    EXPECT_TRUE(c.image.empty());
    EXPECT_LT(c.color.a, 1.f);
    EXPECT_GT(c.color.a, 0.f);
    EXPECT_NEAR(c.w, 0.15f * 1920 / 10, 1e-3);
  }
}

}  // namespace
}  // namespace uitest
