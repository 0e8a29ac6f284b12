/*
 * Drives the menu buttons with simulated touches on a headless engine and checks their picture,
 * click sound, opened address and scene change. Menu builds a fresh scene with one button under
 * the loading picture, loads it and runs its first frame; a test then presses and reads the
 * results. The loading flag is static and outlives a scene, so it links one menu to the next. The
 * button reference and the `loading` pointer belong to the scene of the latest Menu call.
 */
#include "menus/PressableMenuButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/LoadingImage.h"
#include "menus/MenuButtons.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/SceneDirector.h"
#include "platform/gui/ScreenTexture.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

class PressableMenuButtonTest : public ::testing::Test {
 protected:
  testsupport::HeadlessEngine h;
  Texture normal{"button_normal", 2, 2};
  Texture hover{"button_hover", 2, 2};
  Texture loadingArt{"loadingimage", 2, 2};
  AudioClip click;
  ScreenTexture* loading = nullptr;

  // Reset before and after, so a test neither starts with a raised flag nor leaves one for the
  // next test in the same process.
  void SetUp() override { LoadingImage::ResetStatics(); }
  void TearDown() override { LoadingImage::ResetStatics(); }

  // One pressable button filling the left half of the screen, the loading picture over everything.
  template <class Button>
  Button& Menu(std::function<void(Button&)> configure = {}) {
    // The scene builder sets this while LoadSceneNow runs. It captures `made` and `configure` by
    // reference, so it may run only until Menu returns: to get a new menu, call Menu again rather
    // than reload "Newmenu".
    Button* made = nullptr;
    h.Scenes({{"Newmenu",
               [&] {
                 GameObject& obj = GameObject::Create("button");
                 obj.transform().setPosition({0, 0, 1});
                 obj.transform().setLocalScale({0.5f, 1, 1});
                 obj.AddComponent<ScreenTexture>();
                 obj.AddComponent<AudioSource>();
                 made = &obj.AddComponent<Button>();
                 made->normalTexture = &normal;
                 made->hoverTexture = &hover;
                 made->btnClick = &click;
                 // Runs before the first frame, so values such as an address are in place when the
                 // button starts.
                 if (configure) configure(*made);

                 GameObject& image = GameObject::Create("LoadingImage");
                 // The higher z, 10 against the button's 1, puts the picture on top both for
                 // drawing and for touches.
                 image.transform().setPosition({0, 0, 10});
                 loading = &image.AddComponent<ScreenTexture>();
                 loading->texture = &loadingArt;
                 image.AddComponent<LoadingImage>();
               }},
              {"AnimalSelection", [] { GameObject::Create("animals"); }},
              {"GunSelection", [] { GameObject::Create("guns"); }}});
    h->LoadSceneNow("Newmenu");
    // First-frame work, such as hiding the loading picture and clearing its flag, is done before
    // the test looks.
    h.Frame();
    return *made;
  }
  ScreenTexture& Element(Component& c) { return *c.GetComponent<ScreenTexture>(); }
  // Counts one-shots of this clip over the whole history, so a test that calls Menu repeatedly
  // must clear the history first.
  int Clicks() {
    int n = 0;
    for (const auto& c : h->audio().history())
      if (c.op == AudioOp::PlayOneShot && c.clip == &click) ++n;
    return n;
  }
  void Press() { h.Tap(100, 300); }
};

// The picture follows where the finger is now, not where it went down: x 100 and 200 are on the
// button, x 900 is off it. SettingButton is used because its press leaves the scene in place.
TEST_F(PressableMenuButtonTest, TheButtonShowsItsHoverPictureOnlyUnderTheFinger) {
  auto& button = Menu<SettingButton>();
  EXPECT_EQ(Element(button).texture, &normal);
  auto& touches = h.device().touches();
  touches.Down(0, h.FromTop(100, 300));
  h.Frame();
  EXPECT_EQ(Element(button).texture, &hover);
  touches.Move(0, h.FromTop(900, 300));
  h.Frame();
  EXPECT_EQ(Element(button).texture, &normal);
  touches.Move(0, h.FromTop(200, 300));
  h.Frame();
  EXPECT_EQ(Element(button).texture, &hover);
  touches.Up(0, h.FromTop(200, 300));
  h.Frame();
  EXPECT_EQ(Element(button).texture, &normal);
}

TEST_F(PressableMenuButtonTest, ThePressClicksOnlyWhenSoundfxIsOneAndActsEitherWay) {
  struct Case {
    int soundfx;
    int clicks;
  };
  for (Case c : std::vector<Case>{{1, 1}, {0, 0}, {2, 0}}) {
    PrefsStore::SetInt("soundfx", c.soundfx);
    auto& button = Menu<MoreButton>([](MoreButton& b) { b.address = "https://store.example/dev"; });
    h->audio().ClearHistory();
    // The engine and its list of opened addresses live on through the loop, so each case checks
    // for one more entry than before.
    auto opened = h->openedUrls().size();
    Press();
    EXPECT_EQ(Clicks(), c.clicks) << "soundfx " << c.soundfx;
    EXPECT_EQ(h->openedUrls().size(), opened + 1);
    EXPECT_EQ(h->openedUrls().back(), "https://store.example/dev");
    EXPECT_EQ(Element(button).gameObject().GetComponent<AudioSource>()->oneShotCount(), c.clicks);
  }
}

TEST_F(PressableMenuButtonTest, PlayAndWeaponRaiseTheLoadingPictureAndLoadTheirSceneAtOnce) {
  struct Case {
    bool play;
    const char* scene;
  };
  for (Case c : std::vector<Case>{{true, "AnimalSelection"}, {false, "GunSelection"}}) {
    if (c.play)
      Menu<PlayButton>();
    else
      Menu<WeaponButton>();
    EXPECT_FALSE(loading->enabled());  // hidden from the first frame
    int busyStarts = h->busy().starts();

    // The finger isn't lifted before the checks: the button acts on the press, not on the release.
    h.device().touches().Down(0, h.FromTop(100, 300));
    h.Frame();
    // The press frame already shows the loading picture on top, then the scene goes.
    EXPECT_TRUE(LoadingImage::loadingstart);
    // The scene has changed by the end of this frame and `loading` belongs to the one that was
    // left, so the picture is looked up by name in the finished draw list, whose last entry is on
    // top.
    const DrawList& screen = h->screenDrawList();
    ASSERT_FALSE(screen.empty());
    EXPECT_EQ(screen.back().name, "loadingimage");
    EXPECT_EQ(SceneDirector::activeSceneName(), c.scene);
    EXPECT_EQ(h->busy().starts(), busyStarts);  // no busy indicator for these
    // Lifted so that the next case doesn't begin with a finger already down.
    h.device().touches().Up(0, h.FromTop(100, 300));
    h.Frame();
  }
}

TEST_F(PressableMenuButtonTest, PlaySwitchesEffectsOnAndTimeBackToNormalOnItsFirstFrame) {
  PrefsStore::SetInt("FX", 7);
  // At time scale 0 the frame inside Menu still runs, so the button can bring time back from a
  // paused game.
  Time::setTimeScale(0);
  Menu<PlayButton>();
  EXPECT_EQ(PrefsStore::GetInt("FX"), 1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PressableMenuButtonTest, RateOpensItsAddressAndSettingDoesNothingMore) {
  Menu<RateButton>([](RateButton& b) { b.address = "https://store.example/game"; });
  Press();
  ASSERT_EQ(h->openedUrls().size(), 1u);
  EXPECT_EQ(h->openedUrls().back(), "https://store.example/game");

  Menu<SettingButton>();
  Press();
  EXPECT_EQ(h->openedUrls().size(), 1u);
  EXPECT_EQ(SceneDirector::activeSceneName(), "Newmenu");
  EXPECT_FALSE(LoadingImage::loadingstart);
}

TEST_F(PressableMenuButtonTest, TheLoadingPictureStaysDownUntilAskedAndThenStaysUp) {
  Menu<SettingButton>();
  LoadingImage::loadingstart = true;  // left over from an earlier menu: cleared on the first frame
  Menu<SettingButton>();
  EXPECT_FALSE(LoadingImage::loadingstart);
  EXPECT_FALSE(loading->enabled());
  h.Frames(10);
  EXPECT_FALSE(loading->enabled());

  LoadingImage::loadingstart = true;
  h.Frame();
  EXPECT_TRUE(loading->enabled());
  LoadingImage::loadingstart = false;
  h.Frames(5);
  EXPECT_TRUE(loading->enabled());  // never hidden again within the scene
  // Over everything: a press lands on the picture, not the button below.
  h->audio().ClearHistory();
  // With clicks switched on, a press that reached the button would be counted, so zero clicks
  // proves the picture took it.
  PrefsStore::SetInt("soundfx", 1);
  Press();
  EXPECT_EQ(Clicks(), 0);
}

}  // namespace
