/*
 * Checks drawing in a virtual frame that is stretched to fill the real screen. Beginning a frame
 * replaces the GUI transform with a plain scale of screen size over frame size, hands that scale
 * out and returns the old transform; ending it puts the old one back. The two calls must therefore
 * come as a pair around the drawing, or the next screen would inherit the scaling. A small
 * component draws between them and records the transforms it saw, and the tests compare these with
 * the final draw list.
 */
#include "frame/ScaledFrame.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace engine;

// A screen drawn in its own virtual frame; it draws one picture over the whole frame.
class FramedScreen : public Component {
 public:
  float originalWidth = 1024;
  float originalHeight = 768;
  Vector3 scale;
  const Texture* picture = nullptr;
  // Taken just before and just after the frame begins, since the transform is put back by the time
  // a test can look.
  GuiMatrix seenBefore, seenInside;

  void OnGUI() override {
    seenBefore = GUI::matrix();
    GuiMatrix saved = frame::BeginScaledFrame(originalWidth, originalHeight, scale);
    seenInside = GUI::matrix();
    GUI::DrawTexture(Rect(0, 0, originalWidth, originalHeight), picture);
    // Placed from the right edge and the middle of the frame, so that an error in either axis
    // moves it. On 1920 x 1080 with a 1024 x 768 frame, x is 754 * 1.875 = 1413.75 and y is 304 *
    // 1.40625 = 427.5.
    GUI::DrawTexture(Rect(originalWidth - 270, originalHeight / 2 - 80, 100, 50), picture);
    frame::EndScaledFrame(saved);
  }
};

TEST(ScaledFrame, TheFrameIsStretchedToTheScreenPerAxis) {
  struct Case {
    ScreenSize screen;
    float frameW, frameH;
    Vector2 scale;
  };
  const std::vector<Case> cases = {
      {{1024, 768}, 1024, 768, {1, 1}},
      {{2048, 1536}, 1024, 768, {2, 2}},           // exactly twice the size
      {{1920, 1080}, 1024, 768, {1.875f, 1.40625f}},  // no letterboxing: each axis on its own
      {{1920, 1080}, 1024, 728, {1.875f, 1080.0f / 728.0f}},
      {{800, 480}, 1024, 768, {0.78125f, 0.625f}},
  };
  for (const Case& c : cases) {
    testsupport::HeadlessEngine h(c.screen);
    Texture picture("backdrop", 2, 2);
    FramedScreen* screen = nullptr;
    h.Scene([&] {
      screen = &GameObject::Create("screen").AddComponent<FramedScreen>();
      screen->originalWidth = c.frameW;
      screen->originalHeight = c.frameH;
      screen->picture = &picture;
    });
    h.Frame();
    EXPECT_EQ(screen->scale.x, c.scale.x) << c.screen.width << "x" << c.screen.height;
    EXPECT_EQ(screen->scale.y, c.scale.y) << c.screen.width << "x" << c.screen.height;
    EXPECT_EQ(screen->scale.z, 1.0f);
    EXPECT_EQ(screen->seenInside, GuiMatrix::Scale(screen->scale));

    const DrawList& list = h->guiDrawList();
    ASSERT_EQ(list.size(), 2u);
    // The whole frame covers the whole screen, from the top-left corner.
    EXPECT_EQ(list[0].rect.x, 0.0f);
    EXPECT_EQ(list[0].rect.y, 0.0f);
    EXPECT_FLOAT_EQ(list[0].rect.width, float(c.screen.width));
    EXPECT_FLOAT_EQ(list[0].rect.height, float(c.screen.height));
    EXPECT_FLOAT_EQ(list[1].rect.x, (c.frameW - 270) * c.scale.x);
    EXPECT_FLOAT_EQ(list[1].rect.y, (c.frameH / 2 - 80) * c.scale.y);
  }
}

TEST(ScaledFrame, TheHudFrameStretchesMoreVerticallyThanTheMenus) {
  testsupport::HeadlessEngine h({1920, 1080});
  FramedScreen* menu = nullptr;
  FramedScreen* hud = nullptr;
  h.Scene([&] {
    menu = &GameObject::Create("menu").AddComponent<FramedScreen>();
    hud = &GameObject::Create("hud").AddComponent<FramedScreen>();
    hud->originalHeight = 728;
  });
  h.Frame();
  EXPECT_EQ(menu->scale.x, hud->scale.x);
  EXPECT_GT(hud->scale.y, menu->scale.y);
  // The screen height cancels out, so the ratio depends on the two frame heights alone.
  EXPECT_FLOAT_EQ(hud->scale.y / menu->scale.y, 768.0f / 728.0f);
}

TEST(ScaledFrame, EachScreenRestoresTheTransformItFound) {
  testsupport::HeadlessEngine h({2048, 1536});
  Texture picture("marker", 2, 2);
  FramedScreen* second = nullptr;
  // Has both a scale and an offset, so a restore that kept only one of them would fail.
  const GuiMatrix outer{{0.5f, 0.5f}, {10, 20}};
  h.Scene([&] {
    GameObject::Create("first").AddComponent<FramedScreen>().picture = &picture;
    second = &GameObject::Create("second").AddComponent<FramedScreen>();
    // A quarter of the screen in each direction, hence the scale of 4 below.
    second->originalWidth = 512;
    second->originalHeight = 384;
  });
  h.Frame();
  // The second screen found the identity the first one was given, not the first one's scaling.
  EXPECT_EQ(second->seenBefore, GuiMatrix::identity());
  EXPECT_EQ(second->seenInside, GuiMatrix::Scale({4, 4, 1}));

  // Whatever transform is in force is the one put back.
  GUI::setMatrix(outer);
  Vector3 scale;
  GuiMatrix saved = frame::BeginScaledFrame(1024, 768, scale);
  EXPECT_EQ(saved, outer);
  // 2048 / 1024 is 2, with no trace of the outer 0.5 or its offset: the frame replaces the
  // transform in force and is not combined with it.
  EXPECT_EQ(GUI::matrix(), GuiMatrix::Scale({2, 2, 1}));
  frame::EndScaledFrame(saved);
  EXPECT_EQ(GUI::matrix(), outer);
}

}  // namespace
