/*
 * Checks what a source sends to the audio bus and how long it counts as playing. The fixture makes
 * one speaker with a half-second song at volume 0.8; the tests then drive it and read the bus
 * history back through Commands. Playing time is measured by stepping whole frames of 1/60 s, with
 * no sound device's answer involved.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

namespace engine {
namespace {

AudioClip Clip(const char* name, float seconds) {
  AudioClip c;
  c.name = name;
  // At 1000 samples a second the sample count gives the length directly: 0.5 s makes 500 samples.
  c.sampleRate = 1000;
  c.samples.resize(std::size_t(seconds * 1000));
  return c;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  testsupport::HeadlessEngine h;
  AudioClip click = Clip("click", 0.1f);
  AudioClip song = Clip("song", 0.5f);
  AudioSource* source = nullptr;

  void SetUp() override {
    h.Scene([&] {
      source = &GameObject::Create("speaker").AddComponent<AudioSource>();
      source->clip = &song;
      source->volume = 0.8f;
    });
    // Commands sent while the scene was built are dropped, so the counts below hold only what a
    // test itself caused.
    h->audio().ClearHistory();
  }
  std::vector<AudioCommand> Commands(AudioOp op) {
    std::vector<AudioCommand> out;
    for (const auto& c : h->audio().history())
      if (c.op == op) out.push_back(c);
    return out;
  }
};

TEST_F(AudioSourceTest, OneShotsAreRecordedOnTheBusWithTheirVolumeScale) {
  source->PlayOneShot(&click, 0.5f);
  source->PlayOneShot(&click);
  // A null clip is ignored: the history and the counter both stay at two.
  source->PlayOneShot(nullptr);
  auto shots = Commands(AudioOp::PlayOneShot);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].clip, &click);
  // The source's volume times the scale: 0.8 * 0.5 = 0.4. Without a scale the shot keeps 0.8.
  EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(shots[1].volume, 0.8f);
  EXPECT_EQ(shots[0].sourceId, source->sourceId());
  EXPECT_EQ(source->oneShotCount(), 2);
  EXPECT_EQ(source->lastOneShot(), &click);
  EXPECT_FALSE(source->isPlaying());  // a one-shot does not make the source's own clip play
}

TEST_F(AudioSourceTest, IsPlayingLastsTheClipLengthInUnscaledTime) {
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Time::setTimeScale(0);  // a paused game still hears its music end
  // 29 frames are 0.483 s, just short of the 0.5 s song; two more make 0.517 s.
  h.Frames(29);
  EXPECT_TRUE(source->isPlaying());
  h.Frames(2);
  EXPECT_FALSE(source->isPlaying());

  source->setPitch(2);  // twice as fast: half as long
  source->Play();
  // At pitch 2 the song lasts 0.25 s, or 15 frames, so 14 and 16 lie on either side of its end.
  h.Frames(14);
  EXPECT_TRUE(source->isPlaying());
  h.Frames(2);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  h.Frames(300);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // The two plays that ran out by themselves sent no Stop; only the explicit call did.
  EXPECT_EQ(Commands(AudioOp::Stop).size(), 1u);
  source->Stop();  // stopping a silent source sends nothing
  EXPECT_EQ(Commands(AudioOp::Stop).size(), 1u);
}

TEST_F(AudioSourceTest, ADisabledOrInactiveSourceStaysSilent) {
  source->setEnabled(false);
  source->Play();
  source->PlayOneShot(&click);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0);

  source->setEnabled(true);
  source->loop = true;
  source->Play();
  source->gameObject().SetActive(false);  // going away stops what it plays
  EXPECT_FALSE(source->isPlaying());
  // The Play made while the source was disabled never reached the bus, so one is left.
  EXPECT_EQ(Commands(AudioOp::Play).size(), 1u);
  EXPECT_EQ(Commands(AudioOp::Stop).size(), 1u);
  source->PlayOneShot(&click);
  EXPECT_TRUE(Commands(AudioOp::PlayOneShot).empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheObjectIsMade) {
  AudioSource* ambience = nullptr;
  h.Scene([&] {
    ambience = &GameObject::Create("water").AddComponent<AudioSource>();
    ambience->clip = &song;
    ambience->loop = true;
    ambience->playOnAwake = true;
  });
  // No frame has run yet. The builder sets the fields after AddComponent, and the clip still
  // starts, because waking waits for the builder's end.
  EXPECT_TRUE(ambience->isPlaying());
  auto plays = Commands(AudioOp::Play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_TRUE(plays[0].loop);
}

}  // namespace
}  // namespace engine
