/*
 * Loads the main menu into a headless engine, plays it by taps, key presses and stored settings,
 * and checks what is drawn, heard, opened or loaded. Open gives a test a fresh engine with the
 * scene loaded but no frame run yet, so the tests step the frames themselves. Expected places are
 * written in a 1024 x 768 frame and scaled to the real screen. Buttons come from two draw lists:
 * the GUI list, searched by Drawn and tapped through TapFrame, and the screen list, whose elements
 * PressElement finds by object name.
 */
#include "scenes/NewmenuScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsTestSupport.h"
#include "ads/ConfigEndpoint.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "content/MenuSkin.h"
#include "content/Sounds.h"
#include "menus/LoadingImage.h"
#include "menus/MenuScript.h"
#include "menus/StoreAddresses.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/SceneDirector.h"
#include "platform/gui/ScreenTexture.h"
#include "platform/core/Time.h"
#include "scenes/BuildList.h"
#include "scenes/GameStatics.h"
#include "support/BuildAssets.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

// The frame in which the tests write their rectangles. On a 1920 x 1080 screen sx() is 1.875 and
// sy() is 1.40625, so the two axes stretch by different amounts.
constexpr float W = 1024, H = 768;

class NewmenuSceneTest : public ::testing::Test {
 protected:
  // The menu's pictures from the build's files: these tests look at what is drawn where.
  testsupport::BuildAssets assets;
  std::optional<testsupport::HeadlessEngine> h;

  void SetUp() override { ResetStatics(); }
  void TearDown() override {
    // The engine goes first, so its objects are gone before the statics they may use are reset.
    h.reset();
    ResetStatics();
  }
  static void ResetStatics() { scenes::ResetGameStatics(); }

  // May be called repeatedly in one test: the old engine is destroyed and the statics are reset
  // before the next engine exists, so no state of that kind passes from one screen size or setting
  // to the next. The returned reference is good only until the next call.
  testsupport::HeadlessEngine& Open(ScreenSize screen = {1024, 768}) {
    h.reset();
    ResetStatics();
    ads::SetConfigUrl(testsupport::RefusedConfigUrl());  // no test reaches out of the machine
    h.emplace(screen);
    scenes::InstallGame(h->engine());
    (*h)->LoadSceneNow("Newmenu");
    return *h;
  }
  float sx() { return float((*h)->screenSize().width) / W; }
  float sy() { return float((*h)->screenSize().height) / H; }

  // Searches the GUI list alone and returns a copy of the first match, which stays valid after
  // later frames redraw the list. Empty means the last frame did not draw that name.
  std::optional<DrawCommand> Drawn(const std::string& name) {
    for (const auto& c : (*h)->guiDrawList())
      if (c.name == name) return c;
    return std::nullopt;
  }
  // The middle of a rectangle of the 1024 x 768 frame, in screen pixels from the top left.
  void TapFrame(Rect r) { h->Tap((r.x + r.width / 2) * sx(), (r.y + r.height / 2) * sy()); }
  // Presses the middle of a screen element of the scene, wherever the scene placed it.
  void PressElement(const std::string& object, bool release = true) {
    Rect r = GameObject::Find(object)->GetComponent<ScreenTexture>()->ScreenRect((*h)->screenSize());
    Vector2 middle{r.x + r.width / 2, r.y + r.height / 2};  // pixels from the bottom left
    // Down and up each get a frame of their own, so the scene sees the finger held before it sees
    // it lifted.
    h->device().touches().Down(0, middle);
    h->Frame();
    // Stopping here leaves the finger down and the draw lists as the frame of the press made them.
    if (!release) return;
    h->device().touches().Up(0, middle);
    h->Frame();
  }
  AudioSource& MusicSource() { return *GameObject::Find("BackgroundMusic")->GetComponent<AudioSource>(); }
};

TEST_F(NewmenuSceneTest, AfterTwoSecondsTheLogoPlayAndRateHaveSlidInOnEveryScreen) {
  for (ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{1920, 1080}}) {
    auto& e = Open(screen);
    // Two seconds at 60 frames a second.
    e.Frames(120);
    auto logo = Drawn("logo");
    auto play = Drawn("playstyle");
    auto rate = Drawn("ratestyle");
    auto more = Drawn("morestyle");
    ASSERT_TRUE(logo && play && rate && more) << screen.width;
    EXPECT_FLOAT_EQ(logo->rect.y, 10 * sy()) << screen.width;
    EXPECT_FLOAT_EQ(logo->rect.x, (W / 2 - 271) * sx());
    // On the wide screen this is (1024 - 342) * 1.875 = 1278.75 pixels.
    EXPECT_FLOAT_EQ(play->rect.x, (W - 342) * sx()) << screen.width;
    EXPECT_FLOAT_EQ(play->rect.y, (H / 2 + 40) * sy());
    EXPECT_FLOAT_EQ(rate->rect.x, (W - 278) * sx()) << screen.width;
    EXPECT_FLOAT_EQ(rate->rect.y, (H / 2 + 160) * sy());
    // The more button starts only once the rate button is in place: still on its way at 2 s.
    EXPECT_GT(more->rect.x, (W - 278) * sx());
    e.Frames(30);
    more = Drawn("morestyle");
    EXPECT_FLOAT_EQ(more->rect.x, (W - 278) * sx()) << screen.width;
    EXPECT_FLOAT_EQ(more->rect.y, (H / 2 + 260) * sy());
    EXPECT_FLOAT_EQ(Drawn("freecoins")->rect.y, (H - 140) * sy());
  }
}

TEST_F(NewmenuSceneTest, TheBackKeyRaisesTheExitDialogueAndItsNoButtonQuits) {
  auto& e = Open();
  e.Frames(120);
  e.Key(KeyCode::Escape);
  for (const char* hidden : {"playstyle", "ratestyle", "morestyle"}) EXPECT_FALSE(Drawn(hidden)) << hidden;
  for (const char* shown : {"logo", "freecoins", "exitbg", "yesstyle", "nostyle"}) EXPECT_TRUE(Drawn(shown)) << shown;
  EXPECT_FALSE(e->quitRequested());

  // Yes spans x 277 to 507 of the frame and no spans 517 to 747, so the two taps, at x 392 and
  // 632, cannot hit the same button.
  TapFrame(Rect(W / 2 - 235, H / 2 + 150, 230, 70));  // yes: the store page, and the dialogue stays
  EXPECT_EQ(e->openedUrls().back(), menus::StoreAddresses::FromSettings().exitDialogueStore);
  EXPECT_TRUE(Drawn("exitbg"));
  EXPECT_FALSE(e->quitRequested());

  TapFrame(Rect(W / 2 + 5, H / 2 + 150, 230, 70));
  EXPECT_TRUE(e->quitRequested());
}

TEST_F(NewmenuSceneTest, TheFreeCoinsButtonStaysAwayForThirtySecondsOfScaledTime) {
  auto& e = Open();
  e.Frames(10);
  TapFrame(Rect(0, H - 140, 232, 129));
  EXPECT_FALSE(Drawn("freecoins"));
  // The wait is bracketed: still hidden after 29 seconds, back after 61 more frames, which makes
  // 1801 frames or just over 30 seconds.
  e.Frames(29 * 60);
  EXPECT_FALSE(Drawn("freecoins"));
  e.Frames(61);
  EXPECT_TRUE(Drawn("freecoins"));
}

TEST_F(NewmenuSceneTest, AFreshStoreGetsMusicAndEffectsOnAndTheMusicFollowsItsSetting) {
  auto& e = Open();
  // No frame has run since the load, so the key is still unset and reads 0. The menu's first frame
  // writes the defaults.
  EXPECT_EQ(PrefsStore::GetInt("Music"), 0);
  e.Frame();
  EXPECT_EQ(PrefsStore::GetInt("Music"), 1);
  EXPECT_EQ(PrefsStore::GetInt("FX"), 1);
  EXPECT_TRUE(GameObject::Find("WaterSound")->GetComponent<AudioSource>()->isPlaying());
  // The music is checked one frame later than the water, after a frame that begins with the new
  // default already stored.
  e.Frame();
  EXPECT_TRUE(MusicSource().isPlaying());

  // Off is stored as 2, because 0 is what an unset key reads.
  PrefsStore::SetInt("Music", 2);
  e.Frame();
  EXPECT_FALSE(MusicSource().isPlaying());
  // Ten further frames show that the music stays off and is not started again by a later update.
  e.Frames(10);
  EXPECT_FALSE(MusicSource().isPlaying());
  PrefsStore::SetInt("Music", 1);
  e.Frame();
  EXPECT_TRUE(MusicSource().isPlaying());
}

TEST_F(NewmenuSceneTest, APressableButtonActsWithoutSoundWhileSoundfxIsZero) {
  // The setting doubles as the expected number of clicks: none for 0, exactly one for 1.
  for (int soundfx : {0, 1}) {
    auto& e = Open();
    PrefsStore::SetInt("soundfx", soundfx);
    e.Frames(2);
    // Drops the sounds of the opening frames, so the count below covers the press alone.
    e->audio().ClearHistory();
    PressElement("WeaponButton");
    EXPECT_EQ(SceneDirector::activeSceneName(), "GunSelection") << soundfx;
    const auto& played = e->audio().history();
    // Clips are compared by address, which relies on content::Sound giving the same object for the
    // same name.
    const AudioClip* click = &content::Sound("btnClick");
    EXPECT_EQ(std::ranges::count_if(played, [&](const AudioCommand& c) { return c.clip == click; }), soundfx) << soundfx;
  }
}

// Every button of the menu is on the screen once, whichever of the two control sets draws it:
// one PLAY, one RATE, one MORE, with the dialogue down and up.
TEST_F(NewmenuSceneTest, EachButtonOfTheMenuIsDrawnOnce) {
  for (bool dialogue : {false, true}) {
    auto& e = Open();
    // Two and a half seconds, since MORE is still sliding in at two.
    e.Frames(150);
    if (dialogue) e.Key(KeyCode::Escape);
    std::map<std::string, int> shown;
    for (const DrawList* list : {&e->screenDrawList(), &e->guiDrawList()})
      for (const DrawCommand& c : *list)
        if (std::string_view caption = content::MenuSkin::Caption(c.name); !caption.empty())
          ++shown[std::string(caption)];
    // Whole maps are compared, so a missing button, a doubled one and an unexpected caption all
    // fail. The dialogue takes away PLAY, RATE and MORE and adds YES and NO.
    const std::map<std::string, int> want =
        dialogue ? std::map<std::string, int>{{"ANIMALS", 1}, {"WEAPONS", 1}, {"CAREER", 1}, {"SETTINGS", 1},
                                              {"FREE COINS", 1}, {"YES", 1}, {"NO", 1}}
                 : std::map<std::string, int>{{"PLAY", 1}, {"ANIMALS", 1}, {"WEAPONS", 1}, {"CAREER", 1},
                                              {"SETTINGS", 1}, {"RATE", 1}, {"MORE", 1}, {"FREE COINS", 1}};
    EXPECT_EQ(shown, want) << (dialogue ? "with the exit dialogue" : "");
    // The pressable buttons stay live with the dialogue up: none hides behind its panel.
    const Rect panel((W / 2 - 281) * sx(), (H / 2 - 77) * sy(), 562 * sx(), 350 * sy());
    // In frame units the panel covers x 231 to 793 and y 307 to 657. The check runs with the
    // dialogue down as well, as these buttons must keep clear of that area either way.
    for (const DrawCommand& c : e->screenDrawList()) {
      if (content::MenuSkin::Caption(c.name).empty()) continue;
      const Rect& r = c.rect;
      // Two rectangles are apart when one ends before the other begins on either axis; touching
      // edges count as apart.
      EXPECT_TRUE(r.x + r.width <= panel.x || r.x >= panel.x + panel.width || r.y + r.height <= panel.y ||
                  r.y >= panel.y + panel.height)
          << c.name;
    }
  }
}

// The one rate button opens the game's store page.
TEST_F(NewmenuSceneTest, TheRateButtonOpensTheGamesStorePage) {
  auto& e = Open();
  e.Frames(150);
  TapFrame(Rect(W - 278, H / 2 + 160, 278, 102));
  // Must stop the test here, since back() on an empty list is undefined.
  ASSERT_FALSE(e->openedUrls().empty());
  EXPECT_EQ(e->openedUrls().back(), menus::StoreAddresses::FromSettings().rating);
  // Without this, two empty addresses would pass the comparison above.
  EXPECT_FALSE(menus::StoreAddresses::FromSettings().rating.empty());
}

TEST_F(NewmenuSceneTest, ThePlayButtonPutsTheLoadingPictureOnScreenInTheFrameOfThePress) {
  for (ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{1920, 1080}}) {
    auto& e = Open(screen);
    e.Frames(2);
    auto* loading = GameObject::Find("LoadingImage")->GetComponent<ScreenTexture>();
    EXPECT_FALSE(loading->enabled());
    // The finger stays down, so what follows is judged on the press itself, before any release.
    PressElement("PlayButton", false);
    EXPECT_TRUE(LoadingImage::loadingstart);
    ASSERT_FALSE(e->screenDrawList().empty());
    // The list is painted in order, so its last entry lies over the rest of that list.
    const DrawCommand& top = e->screenDrawList().back();
    EXPECT_EQ(top.name, "loadingimage");
    EXPECT_FLOAT_EQ(top.rect.width, float(screen.width));
    EXPECT_FLOAT_EQ(top.rect.height, float(screen.height));
  }
}

}  // namespace
