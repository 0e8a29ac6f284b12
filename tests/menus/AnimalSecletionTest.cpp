// The animal selection: paging through the six quarries with the arrows, the camera's target, the
// hunt button storing the choice, the back button and the rifle default.
#include "menus/AnimalSecletion.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "menus/Cameramove_New.h"
#include "menus/MenuFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PrefsStore.h"

namespace {

using engine::GameObject;
using engine::PrefsStore;
using engine::Rect;

// The frame the screen is laid out in. The fixture opens a screen of the same size, so these units
// are also pixels.
constexpr float W = 1024, H = 768;
// Both arrows are 71 high and start 35.5 above H / 2, which centres them on the middle of the
// screen at y 384.
const Rect kRight(W - 100, H / 2 - 35.5f, 53, 71), kLeft(29, H / 2 - 35.5f, 53, 71), kHunt(W - 270, H - 97, 242, 80),
    kBack(25, H - 97, 242, 80);
// Names of the objects the camera aims at, in paging order. The mixed capitals matter, because the
// target's name is compared exactly.
const char* const kMarkers[] = {"STAG", "RABBIT", "Wolf", "BOAR", "EAGLE", "DUCK"};

class AnimalSelectionTest : public testsupport::MenuFixture {
 protected:
  AnimalSecletion* screen = nullptr;
  // The object shown for each quarry, in the same order as kMarkers; refilled by each
  // OpenSelection.
  std::array<GameObject*, 6> displays{};
  GameObject* camera = nullptr;

  // The engine goes first, then the static camera target, which would otherwise outlive the scene
  // object it refers to and carry over into the next test.
  void TearDown() override {
    MenuFixture::TearDown();
    Cameramove_New::ResetStatics();
  }
  void OpenSelection(std::function<void()> before = {}) {
    Open(
        [this] {
          for (int i = 0; i < 6; ++i) {
            // Markers stand 10 units apart, more than the camera's distance of 6, so the offset
            // measured later fits one marker only.
            GameObject::Create(kMarkers[i]).transform().setPosition({10.0f * float(i), 1, 0});
            displays[std::size_t(i)] = &GameObject::Create("display" + std::to_string(i));
          }
          GameObject& obj = GameObject::Create("AnimalSecletion");
          obj.AddComponent<engine::AudioSource>();
          screen = &obj.AddComponent<AnimalSecletion>();
          screen->stag = displays[0];
          screen->rabbit = displays[1];
          screen->wolf = displays[2];
          screen->boar = displays[3];
          screen->eagle = displays[4];
          screen->duck = displays[5];
          screen->bg = Tex("bg");
          screen->huntbtn = Style("huntbtn");
          screen->RightArrowStyle = Style("RightArrowStyle");
          screen->LeftArrowStyle = Style("LeftArrowStyle");
          screen->backbutton = Style("backbutton");
          screen->btnClick = Clip();
          camera = &GameObject::Create("Main Camera");
          camera->AddComponent<Cameramove_New>();
        },
        before);
  }
  // Index of the active display, or -1 when none is active.
  int Shown() {
    int shown = -1;
    for (int i = 0; i < 6; ++i)
      if (displays[std::size_t(i)]->activeSelf()) shown = shown < 0 ? i : -2;
    return shown;
  }
};

// Five presses reach the last quarry, where the right arrow is no longer drawn; the left arrow is
// likewise missing on the first.
TEST_F(AnimalSelectionTest, TheArrowsPageThroughSixQuarriesWithoutWrappingAndTheCameraFollows) {
  OpenSelection();
  h->Frame();
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(Drawn("RightArrowStyle"));
  EXPECT_FALSE(Drawn("LeftArrowStyle"));
  // Asserted rather than expected, since the lines below dereference the target.
  ASSERT_TRUE(Cameramove_New::target.get());
  EXPECT_EQ(Cameramove_New::target->name(), "STAG");
  for (int i = 1; i <= 5; ++i) {
    Press(kRight);
    EXPECT_EQ(screen->counter, i);
    EXPECT_EQ(Shown(), i);
    EXPECT_EQ(Cameramove_New::target->name(), kMarkers[i]);
  }
  EXPECT_FALSE(Drawn("RightArrowStyle"));
  EXPECT_TRUE(Drawn("LeftArrowStyle"));
  Press(kLeft);
  EXPECT_EQ(screen->counter, 4);
  EXPECT_EQ(Cameramove_New::target->name(), "EAGLE");
  // The camera circles the target 6 units off, looking down at 42 degrees.
  h->Frame();
  const engine::Vector3 offset = camera->transform().position() - GameObject::Find("EAGLE")->transform().position();
  EXPECT_NEAR(offset.magnitude(), 6.0f, 1e-3f);
  // The height is the distance times the sine of the angle: 6 x sin 42° is about 4.01 units above
  // the marker.
  EXPECT_NEAR(offset.y, 6.0f * std::sin(42.0f * 3.14159265f / 180.0f), 1e-3f);
}

TEST_F(AnimalSelectionTest, HuntStoresTheShownQuarryAndLeavesHalfASecondLater) {
  OpenSelection();
  Press(kRight);
  Press(kHunt);
  EXPECT_EQ(PrefsStore::GetInt("SelectedAnimal"), 1);
  // Half a second is 30 frames at 60 a second, so the scene must still be there after 20 and gone
  // after 35.
  h->Frames(20);
  EXPECT_EQ(Scene(), "Screen");
  h->Frames(15);
  EXPECT_EQ(Scene(), "LevelSelection");

  // Opened afresh because the first half of the test has left the screen. The back button needs no
  // half-second wait: one frame is enough.
  OpenSelection();
  Press(kBack);
  h->Frame();
  EXPECT_EQ(Scene(), "Newmenu");
}

TEST_F(AnimalSelectionTest, TheRifleDefaultWritesOneOnlyOverZero) {
  // A stored 4 is a choice already made and must survive; 0, which an unset key also reads as,
  // becomes rifle 1.
  for (auto [before, after] : {std::pair{0, 1}, std::pair{4, 4}}) {
    // The init-capture makes a copy, because C++17 does not let a lambda capture a structured
    // binding by its plain name.
    OpenSelection([before = before] { PrefsStore::SetInt("Gun", before); });
    EXPECT_EQ(PrefsStore::GetInt("Gun"), after);
  }
}

}  // namespace
