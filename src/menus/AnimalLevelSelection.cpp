/*
 * Draws one ladder's level screen and turns a press on an open level into the state its hunt
 * starts from. Start reads the stored progress once, and OnGUI uses that number to choose between
 * live and locked buttons. PlayLevel writes the preference keys and the static hunt settings
 * before it requests the scene, so they are in place when the scene loads.
 */
#include "menus/AnimalLevelSelection.h"

#include <algorithm>
#include <string>

#include "ads/GoogleMobileAdsDemoScript.h"
#include "frame/Progress.h"
#include "frame/ScaledFrame.h"
#include "frame/TimedTransition.h"
#include "level/CareerProgress.h"
#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"
#include "platform/gui/Gui.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"

using namespace engine;

Rect AnimalLevelSelection::LevelRect(int level) {
  constexpr float W = 1024, H = 768;
  const float columns[] = {50, W / 2 - 200, W / 2 + 40, W / 2 + 280};
  // Levels outside 1 to 8 take the place of the nearest end.
  const int i = std::clamp(level, 1, 8) - 1;
  // Integer division pairs levels into columns: level 5 gives i = 4, so column 2 at x = 552, y =
  // 304, and level 6 lies below it at y = 454.
  return Rect(columns[i / 2], i % 2 == 0 ? H / 2 - 80 : H / 2 + 70, 112, 140);
}

void AnimalLevelSelection::Start() {
  completedlevels = frame::OpenLevels(PrefsStore::GetInt(ladder().completion));
}

void AnimalLevelSelection::OnGUI() {
  GuiMatrix saved = frame::BeginScaledFrame(originalWidth, originalHeight, scale);
  const float W = originalWidth, H = originalHeight;

  GUI::DrawTexture(Rect(0, 0, W, H), map1);
  GUI::DrawTexture(Rect(W / 2 - 238, 200, 476, 67), labelBG);
  GUI::DrawTexture(Rect(W - 282, 120, 282, 70), cashbg);
  GUI::DrawTexture(Rect(W - 240, 140, 70, 40), cashtexture);
  GUI::Label(Rect(W - 160, 140, 158, 36), std::to_string(PrefsStore::GetInt("Earnings")), coinstyle);

  for (int n = 1; n <= 8; ++n) {
    const Rect where = LevelRect(n);
    if (frame::IsLevelOpen(n, completedlevels)) {
      if (GUI::Button(where, levelstyle[std::size_t(n - 1)])) PlayLevel(n);
    } else {
      GUI::Button(where, lockedstyle);  // a locked level reacts to nothing
    }
  }

  if (GUI::Button(Rect(10, H - 97, 242, 80), menustyle)) {
    // Only a stored 1 sends the exit through the click routine; any other value loads at once.
    if (PrefsStore::GetInt("FX") == 1)
      StartCoroutine(waitformenusound());
    else
      frame::BusyAndLoad(BusyStyle::Small, "AnimalSelection");
  }

  frame::EndScaledFrame(saved);
}

void AnimalLevelSelection::PlayLevel(int n) {
  const menus::Ladder& l = ladder();
  // Needs n from 1 to 8, as the button loop supplies; level 1 is row 0.
  const menus::LadderLevel& row = l.levels[std::size_t(n - 1)];
  if (n == 1 && l.level1HidesBanner) {
    LOG_INFO("---------level 1------");
    if (auto* ads = GoogleMobileAdsDemoScript::_AdMobInstance) ads->HideBanner();
  }
  auto writeExtras = [&] {
    for (std::string_view key : row.extras) PrefsStore::SetInt(key, 0);
  };
  // The order matters when an extra is also one of the eight selection keys: written first, it is
  // overruled by the selection; written last, it ends at 0.
  if (l.extrasFirst) writeExtras();
  // All eight keys are written, so an earlier choice cannot linger: n = 3 stores 1 under the third
  // key and 0 under the rest.
  for (int k = 1; k <= 8; ++k) PrefsStore::SetInt(l.keys[std::size_t(k - 1)], k == n ? 1 : 0);
  if (!l.extrasFirst) writeExtras();

  DragonCounter::totalanimals = row.target;
  GUI_Controller::time_Limit = row.time;
  GUI_Controller::hint = std::string(row.briefing);
  // This hunt belongs to the animal's ladder, not to the career.
  level::CareerPlay::mission = 0;
  frame::BusyAndLoad(BusyStyle::Small, std::string(row.scene));
}

Routine AnimalLevelSelection::waitformenusound() {
  return frame::TimedTransition(*this, {btnaudio, 1.0f, 1.0f, BusyStyle::Small, "AnimalSelection"});
}
