/*
 * Plays touches against an immediate-mode GUI and checks which buttons click and what gets drawn.
 * onGui runs more than once in a frame: a Layout pass, a pass for a pointer event when there is
 * one, then Repaint. GUI::Button returns true in the MouseUp pass of a completed click, while the
 * draw list is filled in Repaint. Touches enter in pixels from the bottom left and rectangles
 * count from the top left, so h.FromTop converts between them.
 */
#include "platform/gui/Gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/HeadlessEngine.h"
#include "support/Scripted.h"

namespace engine {
namespace {

using testsupport::Scripted;

class GuiTest : public ::testing::Test {
 protected:
  testsupport::HeadlessEngine h;
  std::vector<EventType> clicks;  // the pass in which each click was reported
  Texture up{"btn_up", 4, 4};
  Texture down{"btn_down", 4, 4};
  GuiStyle style;

  void SetUp() override {
    style.name = "playstyle";
    style.normal.background = &up;
    style.active.background = &down;
  }

  // One button in GUI units; `matrix` is applied first.
  void ButtonScene(Rect rect, GuiMatrix matrix = {}) {
    // The rectangle and matrix are captured by value because onGui goes on running in later
    // frames, when this function's parameters are gone.
    h.Scene([this, rect, matrix] {
      GameObject::Create("screen").AddComponent<Scripted>().onGui = [this, rect, matrix](Scripted&) {
        GUI::setMatrix(matrix);
        if (GUI::Button(rect, &style)) clicks.push_back(GUI::eventType());
      };
    });
    h.Frame();
  }
  TouchTracker& touches() { return h.device().touches(); }
};

TEST_F(GuiTest, AButtonReportsOnceOnReleaseInsideTheRectWhereThePressBegan) {
  const Rect rect(100, 100, 200, 50);
  ButtonScene(rect);
  struct Step {
    enum { Down, Move, Up } what;
    float x, y;  // GUI pixels, origin top-left
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int clicks;
  };
  // The rectangle covers x from 100 up to 300 and y from 100 up to 150, far edges left out, so
  // (299, 149) is inside and x = 300 is not. What counts is where the press began and where it
  // ended: sliding in from outside gives no click, while leaving and coming back before the
  // release still does.
  const std::vector<Case> cases = {
      {"press and release inside", {{Step::Down, 150, 120}, {Step::Up, 160, 125}}, 1},
      {"release outside", {{Step::Down, 150, 120}, {Step::Up, 150, 300}}, 0},
      {"press outside, release inside", {{Step::Down, 50, 50}, {Step::Move, 150, 120}, {Step::Up, 150, 120}}, 0},
      {"leave and come back", {{Step::Down, 150, 120}, {Step::Move, 500, 500}, {Step::Move, 299, 149}, {Step::Up, 299, 149}}, 1},
      {"right and bottom edges are outside", {{Step::Down, 300, 120}, {Step::Up, 300, 120}}, 0},
      {"top left corner is inside", {{Step::Down, 100, 100}, {Step::Up, 100, 100}}, 1},
  };
  for (const Case& c : cases) {
    clicks.clear();
    for (const Step& s : c.steps) {
      Vector2 p = h.FromTop(s.x, s.y);
      if (s.what == Step::Down) touches().Down(0, p);
      if (s.what == Step::Move) touches().Move(0, p);
      if (s.what == Step::Up) touches().Up(0, p);
      // A frame after each step hands the GUI one event at a time. The two extra frames after the
      // loop would show a click that was reported twice.
      h.Frame();
    }
    h.Frames(2);
    EXPECT_EQ(int(clicks.size()), c.clicks) << c.name;
    for (EventType t : clicks) EXPECT_EQ(t, EventType::MouseUp) << c.name;
  }
}

TEST_F(GuiTest, ATapBetweenTwoFramesStillClicks) {
  ButtonScene(Rect(0, 0, 100, 100));
  touches().Down(0, h.FromTop(50, 50));
  // Press and release are both waiting before a frame has run, so neither may overwrite the other;
  // the three frames must give one click, not none and not two.
  touches().Up(0, h.FromTop(50, 50));
  h.Frames(3);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(GuiTest, ACanceledTouchClicksNothing) {
  ButtonScene(Rect(0, 0, 100, 100));
  touches().Down(0, h.FromTop(50, 50));
  h.Frame();
  touches().Cancel(0);
  h.Frames(2);
  EXPECT_TRUE(clicks.empty());
  // Zero means that no control holds the press any longer. The cancel has to let go of the button
  // by itself, since no release will follow.
  EXPECT_EQ(h->gui().hotControl(), 0);

  h.Tap(50, 50);  // the next press works as usual
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(GuiTest, TouchPixelsFromTheBottomLeftMeetRectanglesFromTheTopLeft) {
  ButtonScene(Rect(0, 0, 100, 100));
  // A touch 50 px above the bottom edge is far below the top-left button.
  touches().Down(0, Vector2{50, 50});
  h.Frame();
  touches().Up(0, Vector2{50, 50});
  h.Frame();
  EXPECT_TRUE(clicks.empty());
  // Raw pixels are used here so that the check does not lean on h.FromTop: 718 px above the bottom
  // of a 768 px screen is 50 px below its top.
  touches().Down(0, Vector2{50, 768 - 50});
  h.Frame();
  touches().Up(0, Vector2{50, 768 - 50});
  h.Frame();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(GuiTest, TheMatrixMapsButtonRectanglesToScreenPixels) {
  ButtonScene(Rect(100, 100, 100, 50), GuiMatrix::Scale({2, 1.5f, 1}));
  // Pixels (200..400, 150..225).
  h.Tap(150, 120);  // inside the rectangle in GUI units, outside in pixels
  EXPECT_TRUE(clicks.empty());
  // Divided by the scale, this pixel is about (195, 147) in GUI units, inside the rectangle, while
  // the tap before it was at (75, 80), outside.
  h.Tap(390, 220);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(GuiTest, ThePressTakesTheFirstButtonUnderItAndOnlyThatOne) {
  int first = 0, second = 0, elsewhere = 0;
  h.Scene([&] {
    GameObject::Create("a").AddComponent<Scripted>().onGui = [&](Scripted&) {
      if (GUI::Button(Rect(0, 0, 200, 200), &style)) ++first;
    };
    GameObject::Create("b").AddComponent<Scripted>().onGui = [&](Scripted&) {
      if (GUI::Button(Rect(100, 100, 200, 200), &style)) ++second;
      if (GUI::Button(Rect(600, 600, 50, 50), &style)) ++elsewhere;
    };
  });
  h.Frame();
  // This point lies in both large rectangles, which share x and y from 100 to 200. Object a's
  // onGui asks first and takes the press, so b's button must not click as well.
  h.Tap(150, 150);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(elsewhere, 0);
  // Past 200 only the second rectangle is left, so b's button can click now.
  h.Tap(250, 250);
  EXPECT_EQ(second, 1);
  h.Tap(620, 620);
  EXPECT_EQ(elsewhere, 1);
  EXPECT_EQ(first + second + elsewhere, 3);
}

TEST_F(GuiTest, AScreenThatChangesUnderAHeldPressClicksNothingNew) {
  // The hunt is won while the finger rests on the fire button; the outcome screen's home button,
  // drawn in the fire button's place, must not take the release.
  GuiStyle fire, home;
  fire.name = "shootstyle";
  home.name = "homestyle";
  bool won = false;
  int fired = 0, homed = 0;
  h.Scene([&] {
    GameObject::Create("hud").AddComponent<Scripted>().onGui = [&](Scripted&) {
      if (!won && GUI::Button(Rect(880, 600, 120, 140), &fire)) ++fired;
      if (won && GUI::Button(Rect(780, 660, 200, 85), &home)) ++homed;
    };
  });
  h.Frame();
  // The point lies in both rectangles: fire covers x 880 to 1000 and y 600 to 740, home covers x
  // 780 to 980 and y 660 to 745.
  touches().Down(0, h.FromTop(943, 667));
  h.Frame();
  // From here fire is no longer called and home is the single button of each pass, just as fire
  // was before. The press must stay with the control it began on and not move to the one that took
  // its place.
  won = true;
  h.Frame();
  touches().Up(0, h.FromTop(943, 667));
  h.Frames(2);
  EXPECT_EQ(homed, 0);
  EXPECT_EQ(fired, 0);
  // The next press on the new screen works as usual.
  h.Tap(943, 667);
  EXPECT_EQ(homed, 1);
}

TEST_F(GuiTest, ADisabledGuiDrawsButtonsThatNeverClick) {
  h.Scene([&] {
    GameObject::Create("a").AddComponent<Scripted>().onGui = [&](Scripted&) {
      GUI::setEnabled(false);
      if (GUI::Button(Rect(0, 0, 100, 100), &style)) clicks.push_back(GUI::eventType());
      GUI::setEnabled(true);
    };
  });
  h.Frame();
  h.Tap(50, 50);
  EXPECT_TRUE(clicks.empty());
  // The button gives no click but is still drawn, so its command is in the list.
  EXPECT_EQ(h->guiDrawList().size(), 1u);
}

TEST_F(GuiTest, TheRepaintPassLeavesOneDrawListInPixelsWithNamesTextsAndTints) {
  Texture logo("logo", 8, 8);
  GuiStyle label;
  label.name = "titlestyle";
  label.fontSize = 20;
  std::vector<EventType> passes;
  h.Scene([&] {
    GameObject::Create("screen").AddComponent<Scripted>().onGui = [&](Scripted&) {
      passes.push_back(GUI::eventType());
      // The scale applies to every rectangle below: (10, 20, 30, 40) becomes (20, 30, 60, 60) in
      // pixels. The font size takes the vertical factor, 20 * 1.5 = 30.
      GUI::setMatrix(GuiMatrix::Scale({2, 1.5f, 1}));
      GUI::DrawTexture(Rect(10, 20, 30, 40), &logo);
      // The tint holds for what is drawn until the next setColor, so the button gets alpha 0.5 and
      // the label is back at 1.
      GUI::setColor(Color(1, 1, 1, 0.5f));
      GUI::Button(Rect(100, 200, 50, 20), "Play", &style);
      GUI::setColor(Color::white());
      GUI::Label(Rect(0, 0, 100, 10), "Hunt 3 deer", &label);
      GUI::Box(Rect(5, 5, 10, 10), "box");
      GUI::DrawTexture(Rect(0, 0, 1, 1), nullptr);  // nothing to draw
    };
  });
  h.Frame();
  EXPECT_EQ(passes, (std::vector<EventType>{EventType::Layout, EventType::Repaint}));

  const DrawList& list = h->guiDrawList();
  // Five draw calls leave four commands, in call order, since the null texture adds none. The
  // assert ends the test here if the count is off, before the list is indexed.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].kind, DrawKind::Texture);
  EXPECT_EQ(list[0].name, "logo");
  EXPECT_EQ(list[0].rect, Rect(20, 30, 60, 60));
  EXPECT_EQ(list[0].texture, &logo);

  EXPECT_EQ(list[1].kind, DrawKind::Button);
  EXPECT_EQ(list[1].name, "playstyle");
  EXPECT_EQ(list[1].text, "Play");
  EXPECT_EQ(list[1].rect, Rect(200, 300, 100, 30));
  EXPECT_EQ(list[1].tint.a, 0.5f);
  EXPECT_EQ(list[1].texture, &up);

  EXPECT_EQ(list[2].kind, DrawKind::Label);
  EXPECT_EQ(list[2].name, "titlestyle");
  EXPECT_EQ(list[2].text, "Hunt 3 deer");
  EXPECT_EQ(list[2].fontPixels, 30.0f);  // font sizes scale with the frame's height
  EXPECT_EQ(list[2].tint.a, 1.0f);

  EXPECT_EQ(list[3].kind, DrawKind::Box);
  EXPECT_EQ(list[3].text, "box");

  // A pointer pass adds no draw commands: the list is the repaint pass's alone.
  passes.clear();
  touches().Down(0, h.FromTop(900, 700));
  h.Frame();
  EXPECT_EQ(passes, (std::vector<EventType>{EventType::Layout, EventType::MouseDown, EventType::Repaint}));
  EXPECT_EQ(h->guiDrawList().size(), 4u);
}

TEST_F(GuiTest, APressedButtonShowsItsActiveBackgroundUntilReleased) {
  ButtonScene(Rect(0, 0, 100, 100));
  ASSERT_EQ(h->guiDrawList().size(), 1u);
  EXPECT_EQ(h->guiDrawList()[0].texture, &up);
  touches().Down(0, h.FromTop(50, 50));
  h.Frame();
  // Repaint comes after the MouseDown pass, so the pressed look shows in the very frame of the
  // press.
  EXPECT_EQ(h->guiDrawList()[0].texture, &down);
  touches().Move(0, h.FromTop(500, 500));
  h.Frame();
  EXPECT_EQ(h->guiDrawList()[0].texture, &up);  // dragged off
  touches().Up(0, h.FromTop(500, 500));
  h.Frame();
  EXPECT_EQ(h->guiDrawList()[0].texture, &up);
}

TEST_F(GuiTest, EachPassStartsFromTheIdentityMatrixAndWhite) {
  std::vector<GuiMatrix> seen;
  h.Scene([&] {
    GameObject::Create("a").AddComponent<Scripted>().onGui = [&](Scripted&) {
      seen.push_back(GUI::matrix());
      EXPECT_EQ(GUI::color(), Color::white());
      GUI::setMatrix(GuiMatrix::Scale({3, 3, 1}));
      GUI::setColor(Color::black());
    };
  });
  h.Frames(2);
  // Two frames of two passes each, Layout and Repaint. Every pass ends with a scale of 3 and black
  // set, so a value carried over would show up from the second entry on.
  ASSERT_EQ(seen.size(), 4u);
  for (const GuiMatrix& m : seen) EXPECT_EQ(m, GuiMatrix::identity());
}

}  // namespace
}  // namespace engine
