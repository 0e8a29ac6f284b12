/*
 * Runs the menu as a small animation feeding an immediate-mode screen. Awake puts the slide values
 * at their start, Update moves them by frame time, and OnGUI turns them into positions, so drawing
 * and pressing follow the same moving rectangles. The buttons come in one after another through
 * two latching flags, and the exit dialogue replaces all three once the back key sets its flag.
 */
#include "menus/MenuScript.h"

#include "frame/ScaledFrame.h"
#include "frame/TimedTransition.h"
#include "platform/core/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/gui/Gui.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"

using namespace engine;

bool MenuScript::gamestart = true;

void MenuScript::ResetStatics() { gamestart = true; }
void MenuScript::RegisterStatics() { Statics::Bind("MenuScript.gamestart", gamestart); }

void MenuScript::Awake() {
  showcoinfree = true;
  Time::setTimeScale(1);
  btnratestate = btnmorestate = false;
  Buttonplay = Buttonmore = Buttonrate = 0;
  exitdialogue = false;
  // The logo is 300 high, so it starts just above the top edge.
  logoanimation = -300;
}

void MenuScript::Start() {
  // Settings default to on.
  if (PrefsStore::GetInt("Music") == 0) PrefsStore::SetInt("Music", 1);
  if (PrefsStore::GetInt("FX") == 0) PrefsStore::SetInt("FX", 1);
}

void MenuScript::Update() {
  float dt = Time::deltaTime();
  if (Input::GetKeyDown(KeyCode::Escape)) exitdialogue = true;

  // Each value may pass its target on the frame that reaches it; the next frame sets it back.
  if (logoanimation < 10)
    logoanimation += 300 * dt;
  else
    logoanimation = 10;

  // Buttons are drawn at W minus this value: 0 puts Play at x 1024, just off the right edge, and
  // 342, its full width, at 682. At 400 a second that takes about 0.86 seconds.
  if (Buttonplay < 342) {
    Buttonplay += 400 * dt;
  } else {
    Buttonplay = 342;
    // Set only on the frame after the target is reached, and it stays set; Rate then slides in,
    // and More follows it in the same way.
    btnratestate = true;
  }
  if (btnratestate) {
    if (Buttonrate < 278) {
      Buttonrate += 400 * dt;
    } else {
      Buttonrate = 278;
      btnmorestate = true;
    }
  }
  if (btnmorestate) {
    if (Buttonmore < 278)
      Buttonmore += 400 * dt;
    else
      Buttonmore = 278;
  }
}

void MenuScript::Click() {
  if (PrefsStore::GetInt("FX") != 1) return;
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(btnaudio);
}

void MenuScript::OnGUI() {
  GuiMatrix saved = frame::BeginScaledFrame(originalWidth, originalHeight, scale);
  const float W = originalWidth, H = originalHeight;

  GUI::DrawTexture(Rect(W / 2 - 271, logoanimation, 542, 300), logo);

  if (showcoinfree && GUI::Button(Rect(0, H - 140, 232, 129), freecoins)) {
    StartCoroutine(showfreecoinsbutton());
    // Hides the button until the routine brings it back after 30 seconds, so only one such wait
    // runs at a time.
    showcoinfree = false;
  }

  // The free-coins button is drawn before this test and so stays usable under the dialogue. Yes
  // opens the store address and leaves the dialogue up; No quits.
  if (exitdialogue) {
    GUI::DrawTexture(Rect(W / 2 - 281, H / 2 - 77, 562, 350), exitbg);
    if (GUI::Button(Rect(W / 2 - 235, H / 2 + 150, 230, 70), yesstyle)) Application::OpenURL(exitStoreAddress);
    if (GUI::Button(Rect(W / 2 + 5, H / 2 + 150, 230, 70), nostyle)) Application::Quit();
  } else {
    if (GUI::Button(Rect(W - Buttonplay, H / 2 + 40, 342, 119), playstyle)) {
      // With sound on, the load goes through a timed transition that is given the click sound;
      // otherwise it starts at once. Both lead to LevelSelection.
      if (PrefsStore::GetInt("FX") == 1) {
        LOG_INFO("audio playstyle");
        StartCoroutine(waitforlevelsound());
      } else {
        frame::BusyAndLoad(BusyStyle::Large, "LevelSelection");
      }
      gamestart = false;
    }
    if (GUI::Button(Rect(W - Buttonrate, H / 2 + 160, 278, 102), ratestyle)) {
      Click();
      Application::OpenURL(ratingAddress);
    }
    if (GUI::Button(Rect(W - Buttonmore, H / 2 + 260, 278, 102), morestyle)) {
      Click();
      Application::OpenURL(developerAddress);
    }
  }

  frame::EndScaledFrame(saved);
}

Routine MenuScript::showfreecoinsbutton() {
  co_await wait(30.0f);
  showcoinfree = true;
}

// Hands back the transition's own routine, which the caller must start; calling this without
// StartCoroutine is not how the menu uses it.
Routine MenuScript::waitforlevelsound() {
  return frame::TimedTransition(*this, {btnaudio, 1.0f, 1.0f, BusyStyle::Large, "LevelSelection"});
}
