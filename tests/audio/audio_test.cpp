// Audio state without a sound device: what plays, for how long, the master
// volume, and content errors for sounds.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "harness.h"

using namespace eng;

namespace {

struct Audio : ::testing::Test {
  testing_support::Harness h;
  AudioSource* source(const std::string& path) { return h.comp<AudioSource>(path); }
};

TEST_F(Audio, AClipPlaysForItsLengthInRealTimeALoopKeepsPlaying) {
  // click.ogg is 0.07 s long; back.ogg loops.
  h.build(R"({"name":"t","objects":[
      {"name":"Click","components":[{"type":"AudioSource","clip":"sounds/click.ogg"}]},
      {"name":"Music","components":[{"type":"AudioSource","clip":"sounds/back.ogg","loop":true}]}]})");
  AudioSource* click = source("/Click");
  AudioSource* music = source("/Music");
  ASSERT_TRUE(click && music);
  EXPECT_NEAR(click->clip->seconds, 0.07, 0.01);
  click->play();
  music->play();
  Time::setTimeScale(0.f);  // sound runs in real time
  h.step(2);
  EXPECT_TRUE(click->isPlaying());
  h.step(4);  // 0.1 s
  EXPECT_FALSE(click->isPlaying());
  h.step(600);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(AudioSystem::current()->playing(), std::vector<AudioSource*>{music});
  music->stop();
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(Audio, PlayingAgainRestartsAndMasterVolumeIsClamped) {
  h.build(R"({"name":"t","objects":[{"name":"Coin","components":[{"type":"AudioSource","clip":"sounds/coin.ogg"}]}]})");
  AudioSource* coin = source("/Coin");
  coin->play();
  h.step(12);
  double before = coin->playedSeconds();
  coin->play();
  EXPECT_LT(coin->playedSeconds(), before);
  AudioListener::setVolume(3.f);
  EXPECT_EQ(AudioListener::volume(), 1.f);
  AudioListener::setVolume(0.f);
  EXPECT_EQ(AudioListener::volume(), 0.f);
}

TEST_F(Audio, MissingOrDamagedSoundsAreContentErrors) {
  for (const char* clip : {"sounds/none.wav", "sprites/coin.png", "../etc/passwd"}) {
    SCOPED_TRACE(clip);
    std::string scene = std::string(R"({"name":"t","objects":[{"name":"S","components":[{"type":"AudioSource","clip":")") +
                        clip + R"("}]}]})";
    try {
      h.engine->content.sceneFromText(scene, "s.json");
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.path(), "/objects/0/components/0/clip");
    }
  }
}

TEST_F(Audio, ADestroyedSourceFreesItsVoice) {
  h.build(R"({"name":"t","objects":[{"name":"A","components":[{"type":"AudioSource","clip":"sounds/back.ogg","loop":true}]}]})");
  source("/A")->play();
  Objects::destroy(h.at("/A"));
  h.step();
  EXPECT_TRUE(AudioSystem::current()->playing().empty());
}

}  // namespace
