/*
 * Draws the career map and its pages in immediate mode, so one OnGUI pass both paints the screen
 * and handles presses. The flags leveldes, coinbox and buypopup choose the page; a press changes a
 * flag, and the tests further down the same pass already see the new value. Buy raises either the
 * unlock notice or the cash notice, and Play hands the hunt its settings through PrefsStore and
 * static fields before it loads the scene. Level numbers start at 1, while the tables behind them
 * are indexed from 0.
 */
#include "menus/SelectLevelScript.h"

#include <string>

#include "ads/GoogleMobileAdsDemoScript.h"
#include "frame/ScaledFrame.h"
#include "frame/TimedTransition.h"
#include "level/CareerProgress.h"
#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"
#include "menus/CareerLadder.h"
#include "menus/MenuText.h"
#include "platform/gui/Gui.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"

using namespace engine;

namespace {

// n must lie between 1 and the size of the ladder: 0 would wrap round to a huge index.
// DrawDetailsPage checks its level before calling this.
const menus::CareerLevel& LevelRow(int n) { return menus::CareerLevels()[std::size_t(n - 1)]; }

}  // namespace

void SelectLevelScript::Start() { completedlevels = PrefsStore::GetInt("LastLevel"); }

void SelectLevelScript::OnGUI() {
  GuiMatrix saved = frame::BeginScaledFrame(originalWidth, originalHeight, scale);
  const float W = originalWidth, H = originalHeight;

  const Texture* maps[] = {map1, map2, map3, map4};
  // CareerMapFor counts maps from 1, and its result must stay within 1 to 4, the size of the array
  // above.
  GUI::DrawTexture(Rect(0, 0, W, H), maps[menus::CareerMapFor(completedlevels) - 1]);
  GUI::Label(Rect(W - 210, 25, 158, 36), std::to_string(PrefsStore::GetInt("Earnings")), coinstyle);

  // The order of these tests matters. A level pressed on the map page sets leveldes, so its
  // details are drawn in the same pass, and a refused purchase puts the cash notice over the
  // details at once.
  if (!leveldes && !buypopup) DrawMapPage(W);
  if (!coinbox && leveldes) DrawDetailsPage(W, H);
  if (coinbox) DrawCashNotice(W, H);
  if (buypopup) DrawUnlockNotice(W, H);

  frame::EndScaledFrame(saved);
}

void SelectLevelScript::DrawMapPage(float W) {
  coinbox = false;
  GUI::Label(Rect(W / 2 - 200, 5, 300, 80), "Select Level", headlinestyle);
  const int listed = menus::ListedCareerLevels(completedlevels);
  for (int n = 1; n <= listed; ++n) {
    if (!GUI::Button(LevelRow(n).button, levelstyle[std::size_t(n - 1)])) continue;
    levelchoose = n;
    leveldes = true;
    if (n == 1) {
      LOG_INFO("---------level 1------");
      if (auto* ads = GoogleMobileAdsDemoScript::_AdMobInstance) ads->HideBanner();
    }
  }
  if (GUI::Button(Rect(5, 5, 91, 78), menustyle)) {
    if (PrefsStore::GetInt("FX") == 1)
      StartCoroutine(waitformenusound());
    else
      frame::BusyAndLoad(BusyStyle::Large, "Newmenu");
  }
}

void SelectLevelScript::DrawDetailsPage(float W, float H) {
  // levelchoose is 0 until a level is pressed, and it is public; a number off the ladder leads
  // back to the map instead of indexing outside the table.
  if (levelchoose < 1 || levelchoose > int(menus::CareerLevels().size())) {
    leveldes = false;
    return;
  }
  const int n = levelchoose;
  const menus::CareerLevel& row = LevelRow(n);
  GUI::DrawTexture(Rect(0, 0, W, H), lvldestex);
  GUI::Label(Rect(W / 2 - 220, H / 2 - 180, 300, 100), menus::WithNumber("Level ", n), headlinestyle);
  // Back to the map; the rest of the page is still drawn in this pass.
  if (GUI::Button(Rect(5, 5, 91, 78), menustyle)) leveldes = false;

  GUI::Label(Rect(80, H / 2 - 80, 600, 100), row.mission, Labelstyle);
  const float adviceWidth = (n >= 3 && n <= 18) ? 600 : 740;
  GUI::Label(Rect(80, H / 2 - 40, adviceWidth, 100), "Complete in time to get more reward.", Labelstyle);
  GUI::Label(Rect(80, H / 2, 600, 100), menus::WithNumber("Reward : ", row.reward, "."), Labelstyle);
  GUI::Label(Rect(W - 135, H / 2 - 170, 130, 20), std::to_string(row.target), rewardstyle);
  GUI::Label(Rect(W - 135, H / 2 - 137, 130, 20), menus::WithNumber("$ ", row.reward), rewardstyle);
  GUI::Label(Rect(W - 135, H / 2 - 102, 130, 20), menus::WithNumber("00 : ", TimeOf(n)), rewardstyle);

  const Rect action(W - 260, H - 150, 220, 70);
  if (n == 1 || PrefsStore::GetInt(menus::CareerPurchaseKey(n)) == 1) {
    if (GUI::Button(action, playstyle)) Play(n);
  } else if (GUI::Button(action, menus::WithNumber(" ", row.price), buytyle)) {
    Buy(n, row.price);
  }
}

void SelectLevelScript::DrawCashNotice(float W, float H) {
  GUI::DrawTexture(Rect(W / 2 - 464.5f, H / 2 - 230, 929, 460), inappbox);
  GUI::Label(Rect(145, H / 2 - 90, 300, 100), "You have insufficent cash.", inappstyle);
  GUI::Label(Rect(145, H / 2 - 40, 300, 100), "Hunt more to earn cash or", inappstyle);
  GUI::Label(Rect(145, H / 2 - 5, 300, 100), "Buy from Store. ", inappstyle);
  // Back to the map page, not to the level's details.
  if (GUI::Button(Rect(W - 110, H / 2 - 253, 74, 78), closestyle)) {
    leveldes = false;
    coinbox = false;
  }
  // The offers name a store this screen does not have: pressing them does nothing.
  GUI::Button(Rect(W - 290, H / 2 - 80, 223, 90), get400coins);
  GUI::Button(Rect(W - 290, H / 2 + 15, 223, 90), get800coins);
  GUI::Button(Rect(W - 290, H / 2 + 110, 223, 90), get1200coins);
}

void SelectLevelScript::DrawUnlockNotice(float W, float H) {
  // The details page stays hidden while the notice is up. levelchoose is kept, so the same level
  // shows once leveldes is set again.
  leveldes = false;
  GUI::DrawTexture(Rect(W / 2 - 225, H / 2 - 150, 450, 300), warningpopup);
  GUI::DrawTexture(Rect(W / 2 - 160, H / 2 - 140, 300, 40), success);
  GUI::Label(Rect(W / 2 - 175, H / 2 - 70, 300, 100), "Level unlocked successfully.", warningstyle);
  GUI::Label(Rect(W / 2 - 175, H / 2 - 30, 300, 100), "Play previous Levels to ", warningstyle);
  GUI::Label(Rect(W / 2 - 175, H / 2 - 10, 300, 100), "earn more cash.", warningstyle);
  StartCoroutine(waitforsuccess());
}

// With 500 stored and a price of 400, 100 is written back and the level's purchase key is set to
// 1. With 400 stored, nothing is written and the cash notice comes up.
void SelectLevelScript::Buy(int level, int price) {
  coin = PrefsStore::GetInt("Earnings");
  // Strictly more than the price: a balance equal to it is refused.
  if (coin > price) {
    PrefsStore::SetInt("Earnings", coin - price);
    buypopup = true;
    PrefsStore::SetInt(menus::CareerPurchaseKey(level), 1);
  } else {
    coinbox = true;
  }
}

void SelectLevelScript::Play(int n) {
  const std::string_view scene = level::CareerMissions()[std::size_t(n - 1)].scene;
  const std::string_view own = level::CareerMissions()[std::size_t(n - 1)].key;
  // Writes the whole group, 1 for the chosen mission and 0 for the others, so a mission picked
  // earlier for the same scene does not stay selected.
  for (std::string_view key : menus::CareerGroupOf(scene)) PrefsStore::SetInt(key, key == own ? 1 : 0);

  const menus::CareerLevel& row = LevelRow(n);
  // These statics are how the hunt learns its time, reward, hint and target, so they are set
  // before the scene load is requested.
  GUI_Controller::adcount = 0;
  GUI_Controller::time_Limit = TimeOf(n);
  GUI_Controller::Reward = row.reward;
  GUI_Controller::hint = std::string(row.briefing);
  DragonCounter::totalanimals = row.target;
  // The HUD books a win of this hunt as career mission n.
  level::CareerPlay::mission = n;
  frame::BusyAndLoad(BusyStyle::Large, std::string(scene));
}

// The details page asks for the time in each pass, so a missing entry is reported once per
// component and not once per pass. With 25 entries, level 25 reads entry 24 and level 26 gets 0.
int SelectLevelScript::TimeOf(int level) {
  if (level >= 1 && level <= int(LevelTime.size())) return LevelTime[std::size_t(level - 1)];
  if (!warnedLevelTime_) {
    warnedLevelTime_ = true;
    LOG_WARN("MENU: '{}' has {} level times, none for level {}; using 0", gameObject().name(), LevelTime.size(), level);
  }
  return 0;
}

Routine SelectLevelScript::waitformenusound() {
  return frame::TimedTransition(*this, {btnaudio, 1.0f, 1.0f, BusyStyle::Large, "Newmenu"});
}

Routine SelectLevelScript::waitforsuccess() {
  co_await wait(2.0f);
  buypopup = false;
  leveldes = true;
}
