// The career ladder: which missions the map lists and which map it shows, the details page, the
// strict price test, the notices, a purchase kept across a restart, and playing a mission.
#include "menus/SelectLevelScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menus/MenuFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/store/PrefsStore.h"

namespace {

using engine::GameObject;
using engine::PrefsStore;
using engine::Rect;

constexpr float W = 1024, H = 768;
// Buying and playing share this spot: the details page shows one button or the other here. On the
// 1024 by 768 screen its corner is at (764, 618).
const Rect kAction(W - 260, H - 150, 220, 70);
const Rect kBack(5, 5, 91, 78);
const Rect kClose(W - 110, H / 2 - 253, 74, 78);
// Where the map shows mission N's button.
const Rect kButton1(20, H / 2 - 200, 72, 98), kButton2(100, H / 2 - 120, 72, 98), kButton15(W / 2 + 435, H / 2 - 90, 72, 98),
    kButton25(W / 2 - 190, H / 2 + 230, 67, 93);

// Opens the career ladder in a scene of its own and offers helpers that read what was drawn.
// `ladder` points at the component made by the latest OpenCareer call.
class CareerTest : public testsupport::MenuFixture {
 protected:
  SelectLevelScript* ladder = nullptr;

  // Every style and texture is named after the field it fills, so a test can ask for
  // Drawn("buytyle") and know which field was used. Tests pass `before` to write the preferences
  // the ladder should find.
  void OpenCareer(std::function<void()> before = {}) {
    Open(
        [this] {
          GameObject& obj = GameObject::Create("SelectLevelScript");
          obj.AddComponent<engine::AudioSource>();
          ladder = &obj.AddComponent<SelectLevelScript>();
          SelectLevelScript& l = *ladder;
          l.btnaudio = Clip();
          for (auto [field, name] : {std::pair{&l.closestyle, "closestyle"}, {&l.menustyle, "menustyle"},
                                     {&l.inappstyle, "inappstyle"}, {&l.warningstyle, "warningstyle"},
                                     {&l.Labelstyle, "Labelstyle"}, {&l.playstyle, "playstyle"}, {&l.buytyle, "buytyle"},
                                     {&l.headlinestyle, "headlinestyle"}, {&l.coinstyle, "coinstyle"},
                                     {&l.rewardstyle, "rewardstyle"}, {&l.get400coins, "get400coins"},
                                     {&l.get800coins, "get800coins"}, {&l.get1200coins, "get1200coins"}})
            *field = Style(name);
          // Mission n sits at index n - 1, here and in LevelTime.
          for (int n = 1; n <= 30; ++n) l.levelstyle[std::size_t(n - 1)] = Style("levelstyle" + std::to_string(n));
          // Each mission gets its own time, 100 + n, so the text on the details page tells which
          // entry was read: mission 2 must show "00 : 102".
          for (int n = 1; n <= 25; ++n) l.LevelTime.push_back(100 + n);
          for (auto [field, name] : {std::pair{&l.map1, "map1"}, {&l.map2, "map2"}, {&l.map3, "map3"}, {&l.map4, "map4"},
                                     {&l.lvldestex, "lvldestex"}, {&l.warningpopup, "warningpopup"},
                                     {&l.success, "success"}, {&l.inappbox, "inappbox"}})
            *field = Tex(name);
        },
        before);
  }
  // Looks through all 30 styles although at most 25 missions are listed, so a button beyond
  // mission 25 would raise the count.
  int ListedButtons() {
    int n = 0;
    for (int i = 1; i <= 30; ++i) n += Drawn("levelstyle" + std::to_string(i)) ? 1 : 0;
    return n;
  }
  // Gives the first map found in the order 1 to 4, or an empty string when none was drawn.
  std::string Map() {
    for (const char* m : {"map1", "map2", "map3", "map4"})
      if (Drawn(m)) return m;
    return "";
  }
};

TEST_F(CareerTest, ProgressListsMissionsOneToKAndPicksTheMap) {
  struct Case {
    int progress, listed;
    const char* map;
  };
  // The number listed is the progress less one, held between 1 and 25: progress 0 and 2 both list
  // 1, 7 lists 6, and 90 lists 25. The rows sit on both sides of each change of map, at progress
  // 7, 17 and 22.
  const Case cases[] = {{0, 1, "map1"},   {2, 1, "map1"},   {3, 2, "map1"},   {6, 5, "map1"},   {7, 6, "map2"},
                        {16, 15, "map2"}, {17, 16, "map3"}, {21, 20, "map3"}, {22, 21, "map4"}, {26, 25, "map4"},
                        {90, 25, "map4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    OpenCareer([&] { PrefsStore::SetInt("LastLevel", c.progress); });
    EXPECT_EQ(ListedButtons(), c.listed);
    // The count alone would accept a gap, so each mission from 1 to K is also looked up by name.
    for (int n = 1; n <= c.listed; ++n) EXPECT_TRUE(Drawn("levelstyle" + std::to_string(n))) << n;
    EXPECT_EQ(Map(), c.map);
    EXPECT_TRUE(DrewText("Select Level"));
  }
}

TEST_F(CareerTest, TheDetailsPageShowsTheMissionAndBuyingNeedsMoreThanThePrice) {
  struct Case {
    Rect button;
    int level, balance;
    bool bought;
    const char* mission;
    const char* price;
  };
  // Each mission is tried with exactly its price and with one coin more. A balance of 1000 doesn't
  // buy the mission at 1000, while 1001 does and leaves 1.
  const Case cases[] = {{kButton2, 2, 1000, false, "Hunt One Rabbit by Sniper Gun.", " 1000"},
                        {kButton2, 2, 1001, true, "Hunt One Rabbit by Sniper Gun.", " 1000"},
                        {kButton25, 25, 15000, false, "Hunt Four Lion's by Sniper Gun.", " 15000"},
                        {kButton25, 25, 15001, true, "Hunt Four Lion's by Sniper Gun.", " 15000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.balance));
    OpenCareer([&] {
      // Progress 26 lists all 25 missions, so both buttons are there to press.
      PrefsStore::SetInt("LastLevel", 26);
      PrefsStore::SetInt("Earnings", c.balance);
    });
    Press(c.button);
    EXPECT_TRUE(DrewText("Level " + std::to_string(c.level)));
    EXPECT_TRUE(DrewText(c.mission));
    EXPECT_TRUE(DrewText("Complete in time to get more reward."));
    EXPECT_TRUE(DrewText("00 : " + std::to_string(100 + c.level)));
    ASSERT_TRUE(Drawn("buytyle"));
    EXPECT_EQ(Drawn("buytyle")->text, c.price);
    Press(kAction);
    const std::string key = "Level" + std::to_string(c.level);
    // A refusal must leave both values as they were; a purchase must change both.
    EXPECT_EQ(PrefsStore::GetInt(key), c.bought ? 1 : 0);
    EXPECT_EQ(PrefsStore::GetInt("Earnings"), c.bought ? 1 : c.balance);
    if (c.bought) {
      // The unlock notice for 2 s, then the same mission's page with its play button.
      EXPECT_TRUE(DrewText("Level unlocked successfully."));
      EXPECT_TRUE(DrewText("1"));  // the balance drops at once
      // 125 frames are about 2.08 s at 60 a second, just past the end of the notice.
      h->Frames(125);
      EXPECT_FALSE(DrewText("Level unlocked successfully."));
      EXPECT_TRUE(Drawn("playstyle"));
      EXPECT_FALSE(Drawn("buytyle"));
      EXPECT_TRUE(DrewText("Level " + std::to_string(c.level)));
    } else {
      EXPECT_TRUE(DrewText("You have insufficent cash."));
      EXPECT_TRUE(DrewText("Hunt more to earn cash or"));
      EXPECT_TRUE(DrewText("Buy from Store. "));
      // Close: back to the map page, not to the details.
      Press(kClose);
      EXPECT_FALSE(DrewText("You have insufficent cash."));
      EXPECT_TRUE(DrewText("Select Level"));
      EXPECT_FALSE(Drawn("lvldestex"));
    }
  }
}

TEST_F(CareerTest, ABoughtMissionStaysBoughtAfterARestart) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunter-career-restart";
  // A directory left by an interrupted run could hold Level2 as already bought, which would change
  // what the first press does.
  std::filesystem::remove_all(dir);
  // Must be set before OpenCareer, so that both openings work on the same file.
  storeFile = dir / "prefs.db";
  OpenCareer([] {
    PrefsStore::SetInt("LastLevel", 3);
    PrefsStore::SetInt("Earnings", 5000);
  });
  Press(kButton2);
  Press(kAction);
  h->Frames(2);
  h.reset();  // the game is closed

  // Opened without writing any preferences, so the bought mission and the balance of 5000 - 1000 =
  // 4000 can only come from the file.
  OpenCareer();
  EXPECT_EQ(PrefsStore::GetInt("Level2"), 1);
  EXPECT_EQ(PrefsStore::GetInt("Earnings"), 4000);
  Press(kButton2);
  EXPECT_TRUE(Drawn("playstyle"));
  EXPECT_FALSE(Drawn("buytyle"));
  // The engine is closed first so that the store no longer uses the file when its directory is
  // removed.
  h.reset();
  std::filesystem::remove_all(dir);
}

TEST_F(CareerTest, PlayingMissionFifteenWritesItsGroupAndStaticsAndLoadsLevel3) {
  OpenCareer([] {
    PrefsStore::SetInt("LastLevel", 26);
    PrefsStore::SetInt("Level15", 1);
    // Playing costs nothing, so this balance must be the same at the end.
    PrefsStore::SetInt("Earnings", 50);
    // These two keys spell "Level" and "level" differently, and the strings must match exactly.
    // Both start at 1 so that the reset to 0 shows.
    PrefsStore::SetInt("DuckLevel1", 1);
    PrefsStore::SetInt("Ducklevel1Night", 1);
    PrefsStore::SetInt("BearLevel1", 1);  // another group's key keeps its value
  });
  // Starts above zero so that the reset by the play button can be seen.
  GUI_Controller::adcount = 4;
  Press(kButton15);
  EXPECT_TRUE(DrewText("Hunt Three Stag's by Sniper Gun."));
  EXPECT_TRUE(DrewText("Reward : 2800."));
  EXPECT_TRUE(DrewText("$ 2800"));
  EXPECT_TRUE(DrewText("3"));
  Press(kAction);
  // Lets the requested scene load finish before the active scene is read.
  h->Frame();
  EXPECT_EQ(Scene(), "Level3");
  EXPECT_EQ(PrefsStore::GetInt("DuckLevel1"), 0);
  EXPECT_EQ(PrefsStore::GetInt("Staglevel1Night"), 1);
  EXPECT_EQ(PrefsStore::GetInt("Ducklevel1Night"), 0);
  EXPECT_EQ(PrefsStore::GetInt("BearLevel1"), 1);
  EXPECT_EQ(PrefsStore::GetInt("Earnings"), 50);
  EXPECT_EQ(DragonCounter::totalanimals, 3);
  EXPECT_EQ(GUI_Controller::Reward, 2800);
  EXPECT_EQ(GUI_Controller::adcount, 0);
  // Mission 15 has the time 100 + 15 = 115, and 115 * 1.17 is about 134.55, so both sides give
  // 134. Comparing whole numbers keeps float rounding out of the check.
  EXPECT_EQ(int(GUI_Controller::time_Limit), int(float(115) * 1.17f));
  EXPECT_EQ(GUI_Controller::hint, "Hunt Three Stag's by Sniper Gun.");
  EXPECT_EQ(level::CareerPlay::mission, 15);
  EXPECT_EQ(h->engine().busy().style(), engine::BusyStyle::Large);
}

TEST_F(CareerTest, MissionOneIsAlwaysOpenAndTheBackButtonsLeadBack) {
  // Neither progress nor a "Level1" key is written, so mission 1 has to be open without either.
  OpenCareer([] { PrefsStore::SetInt("FX", 0); });
  Press(kButton1);
  EXPECT_TRUE(Drawn("playstyle"));  // no price for mission 1
  EXPECT_TRUE(DrewText("Hunt One Bear by Sniper Gun."));
  // The back buttons of both pages share this rectangle; which one answers depends on the page
  // being shown.
  Press(kBack);  // the details page's back: the map again
  EXPECT_TRUE(DrewText("Select Level"));
  EXPECT_FALSE(Drawn("lvldestex"));
  Press(kBack);  // the map's back, without sound: the main menu at once
  h->Frame();
  EXPECT_EQ(Scene(), "Newmenu");
}

}  // namespace
