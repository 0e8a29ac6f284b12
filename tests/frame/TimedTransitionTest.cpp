/*
 * Checks leaving a screen with a click, a wait and a busy indicator. The routine runs on the
 * screen that starts it: it plays the click on that object's audio source at once, waits in scaled
 * time, then selects and starts the indicator and asks for the next scene. Because the screen owns
 * the routine, the scene change also ends other transitions still waiting there. A second, silent
 * form skips click and wait and goes straight to the indicator and the load.
 */
#include "frame/TimedTransition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Gui.h"
#include "platform/core/Log.h"
#include "platform/core/SceneDirector.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

// A screen whose back button leaves with the timed transition; the button stays live meanwhile.
class BackScreen : public Component {
 public:
  frame::Transition transition;
  int presses = 0;
  void OnGUI() override {
    // The cast gives the null a type, so that the call picks the overload taking a style pointer.
    if (GUI::Button(Rect(0, 0, 100, 100), static_cast<const GuiStyle*>(nullptr))) {
      ++presses;
      StartCoroutine(frame::TimedTransition(*this, transition));
    }
  }
};

class TimedTransitionTest : public ::testing::Test {
 protected:
  testsupport::HeadlessEngine h;
  AudioClip click;
  BackScreen* screen = nullptr;
  AudioSource* source = nullptr;

  void Build(frame::Transition t, bool withSource = true) {
    h.Scenes({{"LevelSelection",
               [this, t, withSource] {
                 GameObject& obj = GameObject::Create("screen");
                 if (withSource) {
                   source = &obj.AddComponent<AudioSource>();
                   // Half volume lets a test see that the clip's own scale is multiplied with the
                   // source's volume.
                   source->volume = 0.5f;
                 }
                 screen = &obj.AddComponent<BackScreen>();
                 screen->transition = t;
               }},
              {"AnimalSelection", [] { GameObject::Create("animals"); }},
              {"Newmenu", [] { GameObject::Create("menu"); }}});
    h->LoadSceneNow("LevelSelection");
    h.Frame();
  }
  std::vector<AudioCommand> OneShots() {
    std::vector<AudioCommand> out;
    for (const auto& c : h->audio().history())
      if (c.op == AudioOp::PlayOneShot) out.push_back(c);
    return out;
  }
  // Frames until the scene changes, at most `limit`.
  int FramesUntilLoad(int limit = 1000) {
    // Watches the load counter and not the scene name, because a transition may load the scene it
    // is already in. At the limit it returns the limit, so a load that never comes fails a
    // comparison instead of hanging the test.
    auto loads = h->sceneLoadCount();
    int n = 0;
    while (h->sceneLoadCount() == loads && n < limit) {
      h.Frame();
      ++n;
    }
    return n;
  }
};

// The expected frames are the wait times 60, so 0.4 s is 24. The first case reloads the current
// scene, which must run through the same steps as a change to another.
TEST_F(TimedTransitionTest, ClicksWaitsScaledSecondsThenStartsTheIndicatorAndLoads) {
  struct Case {
    float wait;
    BusyStyle style;
    const char* scene;
    int frames;
  };
  for (Case c : std::vector<Case>{{0.5f, BusyStyle::Small, "LevelSelection", 30},
                                  {1.0f, BusyStyle::Small, "AnimalSelection", 60},
                                  {1.0f, BusyStyle::Large, "Newmenu", 60},
                                  {0.4f, BusyStyle::Small, "Newmenu", 24}}) {
    Build({&click, 1.0f, c.wait, c.style, c.scene});
    // The other style is in force before, so the selection shows.
    h->busy().SetStyle(c.style == BusyStyle::Small ? BusyStyle::Large : BusyStyle::Small);
    h->audio().ClearHistory();
    // The engine is shared by the cases, so starts are counted from here and not from zero.
    int startsBefore = h->busy().starts();

    screen->StartCoroutine(frame::TimedTransition(*screen, screen->transition));
    // No frame has run yet: starting the routine carries it as far as its first wait, which
    // already includes the click but not the indicator.
    ASSERT_EQ(OneShots().size(), 1u);  // the click plays at once
    EXPECT_EQ(OneShots()[0].clip, &click);
    EXPECT_EQ(OneShots()[0].sourceId, source->sourceId());
    EXPECT_FALSE(h->busy().active());

    EXPECT_EQ(FramesUntilLoad(), c.frames) << c.wait << " s to " << c.scene;
    EXPECT_EQ(SceneDirector::activeSceneName(), c.scene);
    EXPECT_EQ(h->busy().style(), c.style);
    EXPECT_EQ(h->busy().starts(), startsBefore + 1);
    EXPECT_TRUE(h->busy().active());
    h.Frame();  // the platform takes it down once the new scene is on screen
    EXPECT_FALSE(h->busy().active());
    EXPECT_EQ(OneShots().size(), 1u);
  }
}

TEST_F(TimedTransitionTest, TheClickPlaysAtItsVolumeScaleOnTheOwnSource) {
  Build({&click, 1.0f, 1.0f, BusyStyle::Large, "LevelSelection"});
  screen->StartCoroutine(frame::TimedTransition(*screen, {&click, 0.5f, 1.0f, BusyStyle::Large, "Newmenu"}));
  ASSERT_EQ(OneShots().size(), 1u);
  // The source's volume 0.5 times the click's scale 0.5.
  EXPECT_FLOAT_EQ(OneShots()[0].volume, 0.25f);
  EXPECT_EQ(source->oneShotCount(), 1);
}

TEST_F(TimedTransitionTest, ThreePressesWithinASecondStartThreeRoutinesAndTheFirstToFinishLoads) {
  Build({&click, 1.0f, 1.0f, BusyStyle::Small, "AnimalSelection"});
  h->audio().ClearHistory();
  long long firstPress = 0;
  for (int i = 0; i < 3; ++i) {
    h.Tap(50, 50);
    // Taken right after the first tap, so the sixty frames below are counted from the press that
    // began the earliest wait.
    if (i == 0) firstPress = Time::frameCount();
    h.Frames(4);
  }
  EXPECT_EQ(screen->presses, 3);
  EXPECT_EQ(screen->routineCount(), 3u);
  EXPECT_EQ(OneShots().size(), 3u);
  EXPECT_EQ(SceneDirector::activeSceneName(), "LevelSelection");  // the screen stays until the wait is over
  // Confirms that the three presses fit inside the first wait; otherwise the scene could have
  // changed before the last of them.
  EXPECT_LT(Time::frameCount() - firstPress, 60);

  // Read before the load, so the later + 1 allows for the first routine's load and no more.
  auto loads = h->sceneLoadCount();
  FramesUntilLoad();
  EXPECT_EQ(Time::frameCount(), firstPress + 60);  // one second after the first press
  EXPECT_EQ(SceneDirector::activeSceneName(), "AnimalSelection");
  EXPECT_EQ(h->busy().starts(), 1);
  h.Frames(120);  // the other two died with their screen
  EXPECT_EQ(h->sceneLoadCount(), loads + 1);
  EXPECT_EQ(h->busy().starts(), 1);
}

TEST_F(TimedTransitionTest, ARoutineStartedAtTimeScaleZeroWaitsForTheScaleToRise) {
  Build({&click, 1.0f, 1.0f, BusyStyle::Small, "AnimalSelection"});
  Time::setTimeScale(0);
  h.Tap(50, 50);
  EXPECT_EQ(screen->presses, 1);
  h.Frames(600);
  EXPECT_EQ(SceneDirector::activeSceneName(), "LevelSelection");
  EXPECT_EQ(h->busy().starts(), 0);
  Time::setTimeScale(1);
  // The full 60 frames are still to come: the 600 frames at scale 0 used up none of the wait.
  EXPECT_EQ(FramesUntilLoad(), 60);
  EXPECT_EQ(SceneDirector::activeSceneName(), "AnimalSelection");
}

TEST_F(TimedTransitionTest, WithoutAnAudioSourceItWarnsAndStillLeaves) {
  Build({&click, 1.0f, 0.5f, BusyStyle::Small, "Newmenu"}, false);
  // Drops what building the scene may have logged, so the count below covers the transition alone.
  Log::Clear();
  screen->StartCoroutine(frame::TimedTransition(*screen, screen->transition));
  EXPECT_EQ(Log::Count("no audio source on 'screen'"), 1u);
  // The missing source costs only the sound; the 0.5 s wait still runs its 30 frames.
  EXPECT_EQ(FramesUntilLoad(), 30);
  EXPECT_EQ(SceneDirector::activeSceneName(), "Newmenu");
}

TEST_F(TimedTransitionTest, TheSilentFormSelectsTheIndicatorAndLoadsAtTheEndOfThisFrame) {
  Build({&click, 1.0f, 1.0f, BusyStyle::Small, "Newmenu"});
  // A plain call, not a routine: the indicator is on when it returns, while the load stays pending
  // until the frame ends.
  frame::BusyAndLoad(BusyStyle::Large, "AnimalSelection");
  EXPECT_TRUE(h->busy().active());
  EXPECT_EQ(h->busy().style(), BusyStyle::Large);
  EXPECT_TRUE(h->sceneLoadPending());
  EXPECT_EQ(FramesUntilLoad(), 1);
  EXPECT_EQ(SceneDirector::activeSceneName(), "AnimalSelection");
}

}  // namespace
