/*
 * Translates touches into look, fire and zoom calls on the view controller and gun handler of the
 * same object. Awake finds both, Start sets up the touch zones and clears the fire state, Update
 * handles the touches each frame, and OnGUI draws the buttons and handles zoom. GUI_Controller's
 * flags decide what is accepted: gameover stops everything, while pause and a finished mission
 * hold back only firing and the fire button's picture.
 */
#include "level/FPSInputController.h"

#include "frame/ScaledFrame.h"
#include "level/FPSController.h"
#include "level/GUI_Controller.h"
#include "level/GunHanddle.h"
#include "platform/core/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"

using namespace engine;

bool FPSInputController::firestatus = false;
int FPSInputController::firecount = 0;
float FPSInputController::movingTime = 0;

void FPSInputController::ResetStatics() {
  firestatus = false;
  firecount = 0;
  movingTime = 0;
}

void FPSInputController::RegisterStatics() {
  Statics::Bind("FPSInputController.firestatus", firestatus);
  Statics::Bind("FPSInputController.firecount", firecount);
  Statics::Bind("FPSInputController.movingTime", movingTime);
}

// Done in Awake so that Start can already check both; either may be null, and each use tests for
// it.
void FPSInputController::Awake() {
  FPSmotor = GetComponent<FPSController>();
  gunHanddle = GetComponent<GunHanddle>();
}

void FPSInputController::Start() {
  // Names just the first thing it finds absent, in the order fire element, gun handler, view
  // controller.
  if (!btn_GUITexture || !gunHanddle || !FPSmotor)
    LOG_WARN("CONTROLS: '{}' lacks {}; that part of the controls stays idle", gameObject().name(),
             !btn_GUITexture ? "its fire element" : !gunHanddle ? "a gun handler" : "a first-person controller");
  firecount = 0;
  Time::setTargetFrameRate(60);
  firestatus = false;
  const ScreenSize screen = Screen::size();
  const float w = float(screen.width), h = float(screen.height);
  touchMove = TouchScreenVal(Rect(0, 0, float(screen.width / 2), h));
  touchAim = TouchScreenVal(Rect(float(screen.width / 2), 0, w, h));
  touchShoot = TouchScreenVal(Rect(w - 200, h - 200, 200, 200));
  touchZoom = TouchScreenVal(Rect(w - 400, h - 200, 200, 200));
}

// The index must be 0 or 1. An empty texture slot leaves the current picture in place.
void FPSInputController::ShowTexture(int index) {
  if (ScreenTexture* element = btn_GUITexture.get(); element && btn_Textures[std::size_t(index)])
    element->texture = btn_Textures[std::size_t(index)];
}

void FPSInputController::Update() {
  ScreenTexture* element = btn_GUITexture.get();
  if (GUI_Controller::gameover) {
    if (element) element->setEnabled(false);
    // A drag held when the hunt stopped must not keep turning the view behind the screens.
    if (FPSmotor) FPSmotor->Aim(Vector2{});
    return;
  }
  // Waits until no finger is down, so a touch still held does not bring the element back under it.
  if (Input::touchCount() == 0 && element) element->setEnabled(true);

  const bool playAllowed = !GUI_Controller::missionfailed && !GUI_Controller::missionsuccess && !GUI_Controller::pause;
  const ScreenSize screen = Screen::size();
  for (const Touch& t : Input::touches()) {
    const bool inside = element && element->HitTest(t.position, screen);
    if (t.phase == TouchPhase::Began && inside && playAllowed) ShowTexture(1);
    // A release anywhere restores the picture, since a finger may slide off the button before it
    // lifts.
    if (t.phase == TouchPhase::Ended && playAllowed) ShowTexture(0);
    if (inside && playAllowed) {
      // Held, this asks every frame; the rifle's own pace decides how many shots leave.
      if (gunHanddle) gunHanddle->Shoot();
      firestatus = true;
      PrefsStore::SetInt("Shoot", 1);
    }
    if (t.phase == TouchPhase::Moved) {
      // Counts move events, not seconds, and adds up over separate drags and fingers: the 25th
      // event sets "Aim", and so does each one after it.
      movingTime += 1;
      if (movingTime >= 25) PrefsStore::SetInt("Aim", 1);
    }
  }

  // Dragging in the left half of the screen turns the view. Aim is called even with no drag, so
  // that the look input is rewritten each frame.
  const Vector2 look = touchMove.OnDragDirection(true);
  if (FPSmotor) FPSmotor->Aim(look);
}

void FPSInputController::OnGUI() {
  if (GUI_Controller::gameover) return;
  // The early return stands before this call because each begin needs its matching end, which gets
  // the saved matrix back.
  const GuiMatrix saved = frame::BeginScaledFrame(originalWidth, originalHeight, scale);
  const float W = originalWidth, H = originalHeight;
  // Drawn only: the shots come from the fire element under it.
  GUI::Button(Rect(W - 141, H - 171, 120, 140), shootstyle);
  if (GUI::Button(Rect(30, 600, 120, 140), zoomButton)) {
    if (gunHanddle) {
      gunHanddle->Zoom();
      gunHanddle->ZoomAdjust(1);
    }
    // Recorded even when there is no gun handler to zoom.
    PrefsStore::SetInt("Zoom", 1);
  }
  frame::EndScaledFrame(saved);
}
