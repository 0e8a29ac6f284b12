/*
 * Drives the main menu through a headless engine and checks its slide-in, layout, exit dialogue,
 * free coins button, sounds and scene changes. Each test calls Open, which loads the menu on a new
 * engine, then runs frames and taps rectangles given in units of a 1024 x 768 frame. Results are
 * read from the menu's fields, the last draw list, the audio history and the opened addresses.
 * Tests that tap the right-hand buttons run SlideIn first, because those buttons start off their
 * places. MenuScript::gamestart outlives an engine, so it is reset before and after each test.
 */
#include "menus/MenuScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/SceneDirector.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

// The skin of the menu, made here: plain textures and styles under the names the scene uses.
struct MenuSkin {
  Texture logo{"logo", 4, 4};
  Texture exitbg{"exitbg", 4, 4};
  GuiStyle playstyle = Named("playstyle"), ratestyle = Named("ratestyle"), morestyle = Named("morestyle"),
           freecoins = Named("freecoins"), yesstyle = Named("yesstyle"), nostyle = Named("nostyle");
  AudioClip btnaudio;

  // Static, so that the member initializers above can call it while the skin is still being built.
  static GuiStyle Named(const char* name) {
    GuiStyle s;
    s.name = name;
    return s;
  }
};

class MenuScriptTest : public ::testing::Test {
 protected:
  // Declared before the engine and therefore destroyed after it, since the menu keeps pointers to
  // these styles, textures and clip.
  MenuSkin skin;
  std::optional<testsupport::HeadlessEngine> h;
  // Set by the scene's builder, so it is valid only after Open and changes with each call.
  MenuScript* menu = nullptr;
  AudioSource* source = nullptr;

  void SetUp() override { MenuScript::ResetStatics(); }
  void TearDown() override { MenuScript::ResetStatics(); }

  // Builds the menu on a screen of this size; `before` runs on the fresh store first.
  void Open(ScreenSize screen = {1024, 768}, std::function<void()> before = {}) {
    // The old engine is taken down before a new one is made; the menu and source pointers from an
    // earlier Open are dead from here on.
    h.reset();
    h.emplace(screen);
    // Must come before the scene is loaded, so that the menu is created with these stored values
    // and this time scale.
    if (before) before();
    (*h).Scenes({{"Newmenu",
                  [this] {
                    GameObject& obj = GameObject::Create("MenuScript");
                    source = &obj.AddComponent<AudioSource>();
                    menu = &obj.AddComponent<MenuScript>();
                    menu->btnaudio = &skin.btnaudio;
                    menu->playstyle = &skin.playstyle;
                    menu->ratestyle = &skin.ratestyle;
                    menu->morestyle = &skin.morestyle;
                    menu->freecoins = &skin.freecoins;
                    menu->yesstyle = &skin.yesstyle;
                    menu->nostyle = &skin.nostyle;
                    menu->logo = &skin.logo;
                    menu->exitbg = &skin.exitbg;
                    menu->exitStoreAddress = "https://store.example/game";
                    menu->ratingAddress = "";
                    menu->developerAddress = "https://store.example/dev";
                  }},
                 {"LevelSelection", [] { GameObject::Create("levels"); }}});
    (*h)->LoadSceneNow("Newmenu");
  }
  testsupport::HeadlessEngine& engine() { return *h; }

  // The last repaint's command drawn under `name`, if any.
  std::optional<DrawCommand> Drawn(const std::string& name) {
    // Returns the first match, which suffices because each style and texture here has a name of
    // its own.
    for (const auto& c : engine()->guiDrawList())
      if (c.name == name) return c;
    return std::nullopt;
  }
  // Taps the middle of a rectangle of the 1024 x 768 frame.
  void TapFrame(Rect r) {
    ScreenSize s = engine()->screenSize();
    // The two axes scale separately. On 1920 x 1080 the factors are 1.875 and 1.40625, so the
    // frame is stretched and not letterboxed.
    float sx = float(s.width) / 1024.0f, sy = float(s.height) / 768.0f;
    engine().Tap((r.x + r.width / 2) * sx, (r.y + r.height / 2) * sy);
  }
  // Counts only one-shots of the button clip, so other audio operations in the history do not
  // disturb the number.
  int OneShots() {
    int n = 0;
    for (const auto& c : engine()->audio().history())
      if (c.op == AudioOp::PlayOneShot && c.clip == &skin.btnaudio) ++n;
    return n;
  }
  // The buttons follow one another at 400 units a second: 342 + 278 + 278 units take about 2.25
  // seconds, or 135 frames, so 150 leave some to spare.
  void SlideIn() { engine().Frames(150); }
};

constexpr float W = 1024, H = 768;
const Rect kFreeCoins(0, H - 140, 232, 129);
// Right-hand buttons end exactly at the frame's edge, and their widths are also the distances they
// slide: 342 for play, 278 for the other two.
const Rect kPlay(W - 342, H / 2 + 40, 342, 119);
const Rect kRate(W - 278, H / 2 + 160, 278, 102);
const Rect kMore(W - 278, H / 2 + 260, 278, 102);
// Yes covers x 277 to 507 and no covers 517 to 747, so a tap in the middle of one cannot touch the
// other.
const Rect kYes(W / 2 - 235, H / 2 + 150, 230, 70);
const Rect kNo(W / 2 + 5, H / 2 + 150, 230, 70);

// The checks are split by one frame: the screen fields and time scale are set on creation, the
// sound defaults only when the first frame runs.
TEST_F(MenuScriptTest, CreationResetsTheScreenAndTimeAndTheFirstFrameSwitchesSoundOn) {
  struct Case {
    int music, fx;      // stored before the menu runs
    int musicAfter, fxAfter;
  };
  // Music and FX are treated separately, and only a zero is replaced: 2 and 3 stay as stored while
  // the other key becomes 1.
  for (Case c : std::vector<Case>{{0, 0, 1, 1}, {2, 0, 2, 1}, {0, 3, 1, 3}, {1, 1, 1, 1}}) {
    Open({1024, 768}, [&] {
      PrefsStore::SetInt("Music", c.music);
      PrefsStore::SetInt("FX", c.fx);
      // Stops the clock beforehand, so the scale of 1 found below must come from the menu itself.
      Time::setTimeScale(0);
    });
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(menu->logoanimation, -300.0f);
    EXPECT_EQ(menu->Buttonplay, 0.0f);
    EXPECT_TRUE(menu->showcoinfree);
    EXPECT_FALSE(menu->exitdialogue);
    EXPECT_EQ(PrefsStore::GetInt("Music"), c.music);  // nothing before the first frame
    engine().Frame();
    EXPECT_EQ(PrefsStore::GetInt("Music"), c.musicAfter);
    EXPECT_EQ(PrefsStore::GetInt("FX"), c.fxAfter);
  }
}

TEST_F(MenuScriptTest, TheLogoAndButtonsSlideInOneAfterAnother) {
  Open();
  std::vector<float> play, rate, more, logo;
  for (int i = 0; i < 160; ++i) {
    engine().Frame();
    logo.push_back(menu->logoanimation);
    play.push_back(menu->Buttonplay);
    rate.push_back(menu->Buttonrate);
    more.push_back(menu->Buttonmore);
  }
  // Each may pass its target on the frame that reaches it, and is set back exactly on the next.
  auto settle = [](const std::vector<float>& v, float target) {
    // Gives the index of the frame on which the value is set exactly to its target. For 335, 345,
    // 342 and a target of 342 it is 2. A value that never arrives, or is not corrected on the very
    // next frame, gives -1.
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i] >= target) return i + 1 < v.size() && v[i + 1] == target ? int(i + 1) : -1;
    return -1;
  };
  int logoAt = settle(logo, 10), playAt = settle(play, 342), rateAt = settle(rate, 278), moreAt = settle(more, 278);
  ASSERT_GT(logoAt, 0);
  ASSERT_GT(playAt, 0);
  ASSERT_GT(rateAt, 0);
  ASSERT_GT(moreAt, 0);
  // The logo moves from -300 to 10, which is 310 units at 300 a second or about 62 frames. Two
  // frames of tolerance cover the overshoot and the correcting frame.
  EXPECT_NEAR(logoAt / 60.0f, 310.0f / 300.0f, 2.0f / 60);  // about a second for the logo
  EXPECT_NEAR(playAt / 60.0f, 342.0f / 400.0f, 2.0f / 60);
  // The rate button starts on the frame the play button is set to its place, the more button likewise.
  EXPECT_EQ(rate[std::size_t(playAt) - 1], 0.0f);
  EXPECT_GT(rate[std::size_t(playAt)], 0.0f);
  EXPECT_EQ(more[std::size_t(rateAt) - 1], 0.0f);
  EXPECT_GT(more[std::size_t(rateAt)], 0.0f);
  // Each later button is timed from the one before it: 278 units at 400 a second are about 42
  // frames.
  EXPECT_NEAR((rateAt - playAt) / 60.0f, 278.0f / 400.0f, 2.0f / 60);
  EXPECT_NEAR((moreAt - rateAt) / 60.0f, 278.0f / 400.0f, 2.0f / 60);
  // Once the last button has settled, no value may drift or overshoot again.
  for (std::size_t i = std::size_t(moreAt); i < more.size(); ++i) {
    EXPECT_EQ(logo[i], 10.0f);
    EXPECT_EQ(play[i], 342.0f);
    EXPECT_EQ(rate[i], 278.0f);
    EXPECT_EQ(more[i], 278.0f);
  }
}

// The 1920 x 1080 case has a different aspect ratio from the frame, so swapping the horizontal and
// vertical factors would show.
TEST_F(MenuScriptTest, SlidInTheScreenLiesWhereTheFrameSaysOnEveryScreenSize) {
  for (ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{1920, 1080}, ScreenSize{2048, 1536}}) {
    Open(screen);
    SlideIn();
    const float sx = float(screen.width) / W, sy = float(screen.height) / H;
    // Turns frame units into pixels. The play button's left edge at 682 lies at 682 x 1.875 =
    // 1278.75 on a screen 1920 wide.
    auto pixels = [&](Rect r) { return Rect(r.x * sx, r.y * sy, r.width * sx, r.height * sy); };
    struct Expect {
      const char* name;
      Rect rect;
    };
    for (const Expect& e : std::vector<Expect>{{"logo", Rect(W / 2 - 271, 10, 542, 300)},
                                               {"freecoins", kFreeCoins},
                                               {"playstyle", kPlay},
                                               {"ratestyle", kRate},
                                               {"morestyle", kMore}}) {
      auto drawn = Drawn(e.name);
      ASSERT_TRUE(drawn) << e.name;
      Rect want = pixels(e.rect);
      EXPECT_FLOAT_EQ(drawn->rect.x, want.x) << e.name << " on " << screen.width;
      EXPECT_FLOAT_EQ(drawn->rect.y, want.y) << e.name << " on " << screen.width;
      EXPECT_FLOAT_EQ(drawn->rect.width, want.width) << e.name;
      EXPECT_FLOAT_EQ(drawn->rect.height, want.height) << e.name;
    }
    // Drawn in this order, and nothing of the exit dialogue.
    const DrawList& list = engine()->guiDrawList();
    // Asserted, because the lines below index the list up to 4.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].name, "logo");
    EXPECT_EQ(list[1].name, "freecoins");
    EXPECT_EQ(list[4].name, "morestyle");
    // The menu leaves the GUI transform as it found it.
    EXPECT_EQ(engine()->gui().matrix, GuiMatrix::identity());
  }
}

TEST_F(MenuScriptTest, TheBackKeyOpensTheExitDialogueForGoodAndHidesTheRightHandButtons) {
  Open();
  // The play button needs about 51 frames to arrive, so after 20 the dialogue interrupts a slide
  // in progress.
  engine().Frames(20);  // still sliding
  engine().Key(KeyCode::Escape);
  EXPECT_TRUE(menu->exitdialogue);
  for (const char* hidden : {"playstyle", "ratestyle", "morestyle"}) EXPECT_FALSE(Drawn(hidden)) << hidden;
  for (const char* shown : {"logo", "freecoins", "exitbg", "yesstyle", "nostyle"}) EXPECT_TRUE(Drawn(shown)) << shown;
  auto bg = Drawn("exitbg");
  EXPECT_EQ(bg->rect, Rect(W / 2 - 281, H / 2 - 77, 562, 350));
  EXPECT_EQ(Drawn("yesstyle")->rect, kYes);
  EXPECT_EQ(Drawn("nostyle")->rect, kNo);

  // Where the play button will be, nothing answers.
  engine().Frames(150);
  TapFrame(kPlay);
  // Longer than the one-second wait that play has with sound on, so a load started by the tap
  // would have shown by now.
  engine().Frames(90);
  EXPECT_EQ(SceneDirector::activeSceneName(), "Newmenu");

  // Yes opens the store page and leaves the dialogue up.
  TapFrame(kYes);
  ASSERT_FALSE(engine()->openedUrls().empty());
  EXPECT_EQ(engine()->openedUrls().back(), "https://store.example/game");
  EXPECT_TRUE(menu->exitdialogue);
  // A second press neither closes the dialogue nor quits the game.
  engine().Key(KeyCode::Escape);
  EXPECT_TRUE(menu->exitdialogue);
  EXPECT_FALSE(engine()->quitRequested());

  TapFrame(kNo);
  EXPECT_TRUE(engine()->quitRequested());
}

// The frame counts take 60 frames to a second, so the thirty seconds are 1800 frames.
TEST_F(MenuScriptTest, TheFreeCoinsButtonHidesForThirtySecondsOfScaledTime) {
  Open();
  engine().Frame();
  // Clears whatever opening the menu played, so the empty history below speaks for the tap alone.
  engine()->audio().ClearHistory();
  TapFrame(kFreeCoins);
  EXPECT_FALSE(menu->showcoinfree);
  EXPECT_FALSE(Drawn("freecoins"));
  EXPECT_TRUE(engine()->audio().history().empty());  // no sound, no coins
  EXPECT_EQ(PrefsStore::GetInt("Earnings"), 0);

  Time::setTimeScale(0);  // a frozen clock keeps it hidden
  // 3000 frames are 50 seconds, well over the thirty, so a timer running on real time would have
  // shown the button again.
  engine().Frames(3000);
  EXPECT_FALSE(menu->showcoinfree);
  Time::setTimeScale(1);
  // Stops one frame short of thirty seconds; the two frames after it step over the limit, which
  // leaves room for rounding in the summed frame times.
  engine().Frames(30 * 60 - 1);
  EXPECT_FALSE(menu->showcoinfree);
  engine().Frames(2);
  EXPECT_TRUE(menu->showcoinfree);
  EXPECT_TRUE(Drawn("freecoins"));

  TapFrame(kFreeCoins);  // and the cycle starts again
  EXPECT_FALSE(menu->showcoinfree);
}

// The tap itself only clicks, logs and clears gamestart. The busy indicator and the load come
// after the delay.
TEST_F(MenuScriptTest, PlayWithSoundClicksWaitsASecondAndLoadsTheLevelScreens) {
  Open();
  SlideIn();
  engine()->audio().ClearHistory();
  Log::Clear();
  TapFrame(kPlay);
  EXPECT_FALSE(MenuScript::gamestart);
  EXPECT_EQ(Log::Count("audio playstyle"), 1u);
  EXPECT_EQ(OneShots(), 1);
  EXPECT_FLOAT_EQ(engine()->audio().history().front().volume, 1.0f);
  EXPECT_EQ(engine()->busy().starts(), 0);

  // After 59 frames the menu is still up, and the sixtieth completes the second and changes the
  // scene.
  engine().Frames(59);
  EXPECT_EQ(SceneDirector::activeSceneName(), "Newmenu");
  engine().Frame();
  EXPECT_EQ(SceneDirector::activeSceneName(), "LevelSelection");
  EXPECT_EQ(engine()->busy().style(), BusyStyle::Large);
  EXPECT_EQ(engine()->busy().starts(), 1);
}

TEST_F(MenuScriptTest, PlayWithSoundOffLoadsAtOnceWithTheLargeIndicator) {
  // Both 0 and 2 must behave as sound off: a stored value that is merely not zero does not bring
  // the click or its delay.
  for (int fx : {0, 2}) {
    Open();
    SlideIn();
    PrefsStore::SetInt("FX", fx);  // the first frame's default is behind us
    engine()->audio().ClearHistory();
    // Set by hand because the static outlives Open: after the first round it is already false and
    // would prove nothing in the second.
    MenuScript::gamestart = true;
    TapFrame(kPlay);
    EXPECT_EQ(SceneDirector::activeSceneName(), "LevelSelection") << fx;
    EXPECT_EQ(engine()->busy().style(), BusyStyle::Large);
    EXPECT_EQ(engine()->busy().starts(), 1);
    EXPECT_EQ(OneShots(), 0);
    EXPECT_FALSE(MenuScript::gamestart);
  }
}

TEST_F(MenuScriptTest, RateAndMoreOpenTheirAddressesAndClickOnlyWithSoundOn) {
  Open();
  SlideIn();
  engine()->audio().ClearHistory();
  TapFrame(kRate);
  // The size is asserted before back() is called, which is undefined on an empty list.
  ASSERT_EQ(engine()->openedUrls().size(), 1u);
  EXPECT_EQ(engine()->openedUrls().back(), "");  // an empty rating address is still asked for
  EXPECT_EQ(OneShots(), 1);
  TapFrame(kMore);
  EXPECT_EQ(engine()->openedUrls().back(), "https://store.example/dev");
  EXPECT_EQ(OneShots(), 2);

  // With sound off the addresses must still open, so their count goes from 2 to 4 while the clicks
  // stay at 2.
  PrefsStore::SetInt("FX", 0);
  TapFrame(kRate);
  TapFrame(kMore);
  EXPECT_EQ(engine()->openedUrls().size(), 4u);
  EXPECT_EQ(OneShots(), 2);
  EXPECT_EQ(SceneDirector::activeSceneName(), "Newmenu");
}

TEST_F(MenuScriptTest, GamestartIsAProcessStaticReachableByName) {
  Open();
  // Registers the static under its text name, which the Set and Find calls below rely on.
  MenuScript::RegisterStatics();
  EXPECT_TRUE(MenuScript::gamestart);
  ASSERT_TRUE(Statics::Set("MenuScript.gamestart", false));
  EXPECT_FALSE(MenuScript::gamestart);
  EXPECT_FALSE(std::get<bool>(Statics::Find("MenuScript.gamestart")->get()));
  // The flag is a bool, so a string is refused, and the false result is how the caller learns of
  // it.
  EXPECT_FALSE(Statics::Set("MenuScript.gamestart", std::string("yes")));
  // gamestart is false at this point, so the true that follows shows that the reset restores the
  // starting value.
  MenuScript::ResetStatics();
  EXPECT_TRUE(MenuScript::gamestart);
}

}  // namespace
