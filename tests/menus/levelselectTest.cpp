// The quick level menu: open levels from the career progress, two pages, loads by build position,
// the home button's "Menu", and a scene that forgot the frame.
#include "menus/levelselect.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/MenuFixture.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"

namespace {

using engine::GameObject;
using engine::PrefsStore;
using engine::Rect;

class QuickMenuTest : public testsupport::MenuFixture {
 protected:
  levelselect* menu = nullptr;

  // The pressed rectangles in the tests are worked out for the default frame of 1024 by 768. A
  // frame of 0 by 0 stands for a scene that never set one.
  void OpenMenu(int lastLevel, float frameWidth = 1024, float frameHeight = 768) {
    Open(
        [this, frameWidth, frameHeight] {
          menu = &GameObject::Create("levelselect").AddComponent<levelselect>();
          menu->originalWidth = frameWidth;
          menu->originalHeight = frameHeight;
          menu->bg = Tex("bg");
          for (int n = 1; n <= 8; ++n) menu->level.push_back(Tex("level" + std::to_string(n)));
          menu->locked = Tex("locked");
          menu->SelectLevelStyle = Style("SelectLevelStyle");
          menu->homestyle = Style("homestyle");
          menu->NextButton = Style("NextButton");
        },
        [lastLevel] { PrefsStore::SetInt("LastLevel", lastLevel); });
  }
  // Counts the open levels on the page now shown. A closed level draws the shared "locked" picture
  // instead of its own.
  int OpenSlots() {
    int n = 0;
    for (int l = 1; l <= 8; ++l) n += Drawn("level" + std::to_string(l)) ? 1 : 0;
    return n;
  }
};

TEST_F(QuickMenuTest, CareerProgressOpensLevelsAcrossTwoPages) {
  struct Case {
    int lastLevel, page1Open, page2Open;
  };
  // Each page has four slots. Page one opens as many as the progress, from 1 to 4, and page two
  // opens what goes beyond 4: progress 6 gives 4 and 2, and 30 gives 4 and 4.
  for (const Case c : {Case{0, 1, 0}, {1, 1, 0}, {3, 3, 0}, {6, 4, 2}, {8, 4, 4}, {30, 4, 4}}) {
    SCOPED_TRACE(c.lastLevel);
    OpenMenu(c.lastLevel);
    EXPECT_EQ(OpenSlots(), c.page1Open);
    EXPECT_EQ(int(DrawnAll("locked").size()), 4 - c.page1Open);
    EXPECT_TRUE(DrewText("SELECT LEVEL"));
    Press(Rect(1024 / 2 + 380, 768 / 2 + 250, 75, 75));
    EXPECT_EQ(OpenSlots(), c.page2Open);
    EXPECT_EQ(int(DrawnAll("locked").size()), 4 - c.page2Open);
    // Page 3 and on: only the title, the backdrop and the two buttons.
    Press(Rect(1024 / 2 + 380, 768 / 2 + 250, 75, 75));
    EXPECT_EQ(OpenSlots(), 0);
    EXPECT_TRUE(DrawnAll("locked").empty());
    EXPECT_TRUE(Drawn("NextButton") && Drawn("homestyle") && Drawn("bg"));
  }
}

TEST_F(QuickMenuTest, ALevelLoadsItsBuildPositionAndHomeLoadsMenu) {
  OpenMenu(8);
  // A mission number left over from career play; loading from this menu must set it back to 0.
  level::CareerPlay::mission = 7;
  // Slots are 204 apart, so the third starts at x = 512 - 375 + 408 = 545, y = 600.
  Press(Rect(1024 / 2 - 375 + 204 * 2, 768 / 1.28f, 150, 150));  // level 3
  h->Frame();
  EXPECT_EQ(h->engine().activeSceneIndex(), 3);
  EXPECT_EQ(level::CareerPlay::mission, 0);

  OpenMenu(8);
  Press(Rect(1024 / 4 - 185, 768 / 3 - 20, 90, 90));
  h->Frame();
  EXPECT_EQ(Scene(), "Menu");
}

TEST_F(QuickMenuTest, WithoutAFrameFromTheSceneItDrawsNothingAndSaysSoOnce) {
  OpenMenu(8, 0, 0);
  // Several frames pass, so a message written on each of them would be counted more than once.
  h->Frames(3);
  EXPECT_TRUE(h->engine().guiDrawList().empty());
  EXPECT_EQ(engine::Log::Count("has no frame size"), 1);
}

}  // namespace
