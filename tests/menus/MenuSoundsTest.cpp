/*
 * Runs the menu sound components on a headless engine and checks what they do to the audio sources
 * frame by frame. A test writes an integer preference, lets frames pass, then reads the source's
 * state or counts entries in the engine's audio history by operation and clip. Since the
 * components look at the preferences while frames run, a test can change one in the middle of a
 * scene and expect the next frame to react.
 */
#include "menus/MenuSounds.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

// At 1000 samples per second the sample count equals the length in milliseconds: Clip(0.2f) holds
// 200 samples and lasts a fifth of a second.
AudioClip Clip(float seconds) {
  AudioClip c;
  c.sampleRate = 1000;
  c.samples.resize(std::size_t(seconds * 1000));
  return c;
}

class MenuSoundsTest : public ::testing::Test {
 protected:
  testsupport::HeadlessEngine h;
  AudioClip intro = Clip(0.2f);
  AudioClip loop = Clip(1.0f);
  AudioClip water = Clip(2.0f);

  // Clips are compared by address, so only the fixture's own clip objects match, not an equal
  // copy.
  int Count(AudioOp op, const AudioClip* clip) {
    int n = 0;
    for (const auto& c : h->audio().history())
      if (c.op == op && c.clip == clip) ++n;
    return n;
  }
};

TEST_F(MenuSoundsTest, TheWaterPlaysOnlyWithEffectsOn) {
  struct Case {
    int fx;
    bool enabled;
  };
  // The value 2 shows that effects are on at exactly 1, not at any non-zero number.
  for (Case c : std::vector<Case>{{1, true}, {0, false}, {2, false}}) {
    PrefsStore::SetInt("FX", c.fx);
    AudioSource* source = nullptr;
    h.Scene([&] {
      GameObject& obj = GameObject::Create("WaterSound");
      source = &obj.AddComponent<AudioSource>();
      source->clip = &water;
      source->loop = true;
      source->playOnAwake = true;
      obj.AddComponent<waterSound>().source = source;
    });
    h.Frame();
    EXPECT_EQ(source->enabled(), c.enabled) << "FX " << c.fx;
    EXPECT_EQ(source->isPlaying(), c.enabled) << "FX " << c.fx;
  }
  Log::Clear();
  h.Scene([] { GameObject::Create("dry").AddComponent<waterSound>(); });
  h.Frame();
  EXPECT_EQ(Log::Count("waterSound on 'dry' has no source"), 1u);
}

class MusicTest : public MenuSoundsTest {
 protected:
  AudioSource* source = nullptr;
  // No frame runs here, so each test can still set "Music" before the component's first frame. The
  // component is handed only the intro; the source it drives sits on the same object.
  void SetUp() override {
    h.Scene([&] {
      GameObject& obj = GameObject::Create("BackgroundMusic");
      source = &obj.AddComponent<AudioSource>();
      source->clip = &loop;
      obj.AddComponent<bgmusic>().bgmusicaud = &intro;
    });
  }
};

TEST_F(MusicTest, MusicOneStartsTheIntroAndTheLoopAndRestartsWhenItEnds) {
  PrefsStore::SetInt("Music", 1);
  h.Frame();
  EXPECT_EQ(Count(AudioOp::PlayOneShot, &intro), 1);
  EXPECT_EQ(Count(AudioOp::Play, &loop), 1);
  EXPECT_TRUE(source->isPlaying());
  // With the frame above that makes 59 frames, about 0.98 s at 60 a second, just short of the
  // one-second clip. Three more make 62 and pass its end.
  h.Frames(58);
  EXPECT_EQ(Count(AudioOp::Play, &loop), 1);  // nothing more while it plays
  h.Frames(3);  // the one-second clip has ended: it starts over
  EXPECT_EQ(Count(AudioOp::Play, &loop), 2);
  EXPECT_EQ(Count(AudioOp::PlayOneShot, &intro), 2);
}

TEST_F(MusicTest, MusicTwoStopsItOnEveryFrameAndOneRestartsItOnTheNext) {
  PrefsStore::SetInt("Music", 1);
  h.Frames(5);
  PrefsStore::SetInt("Music", 2);
  h.Frame();
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // whatever starts it, the next frame stops it again
  h.Frame();
  EXPECT_FALSE(source->isPlaying());
  h.Frames(100);
  EXPECT_FALSE(source->isPlaying());

  PrefsStore::SetInt("Music", 1);
  h.Frame();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(MusicTest, AnyOtherValueLeavesThePlayerAlone) {
  for (int music : {0, 3, -1}) {
    PrefsStore::SetInt("Music", music);
    h.Frames(5);
    EXPECT_FALSE(source->isPlaying()) << music;
    EXPECT_EQ(Count(AudioOp::PlayOneShot, &intro), 0) << music;
  }
  PrefsStore::SetInt("Music", 1);
  h.Frame();
  PrefsStore::SetInt("Music", 0);
  // Six frames in all are far shorter than the clip, so the source can't have run out by itself
  // here.
  h.Frames(5);
  EXPECT_TRUE(source->isPlaying());  // nor does it stop what is playing
}

TEST_F(MenuSoundsTest, MobileButtonsSwitchMultiTouchOn) {
  EXPECT_FALSE(Input::multiTouchEnabled());
  h.Scene([] { GameObject::Create("MobileButtons").AddComponent<mobilebuttons>(); });
  EXPECT_FALSE(Input::multiTouchEnabled());  // on its first frame
  h.Frame();
  EXPECT_TRUE(Input::multiTouchEnabled());
}

}  // namespace

namespace {

TEST_F(MenuSoundsTest, AMusicSourceWithoutAClipStartsNothing) {
  PrefsStore::SetInt("Music", 1);
  h.Scene([&] {
    GameObject& obj = GameObject::Create("Music");
    obj.AddComponent<AudioSource>();
    obj.AddComponent<bgmusic>().bgmusicaud = &intro;
  });
  // Cleared after the scene is built but before its first frame, so the single message counted
  // below comes from the 30 frames and isn't repeated on each.
  Log::Clear();
  h.Frames(30);
  EXPECT_EQ(Count(AudioOp::PlayOneShot, &intro), 0);
  EXPECT_EQ(Log::Count("has no clip"), 1u);
}

}  // namespace
