/*
 * Pages through six quarries with one number, counter, which selects the visible model, the object
 * the camera circles and the value stored for the hunt. OnGUI shows the model before it tests the
 * arrows, so a press moves the camera's target at once but changes the model on the next GUI pass.
 */
#include "menus/AnimalSecletion.h"

#include "ads/GoogleMobileAdsDemoScript.h"
#include "frame/Progress.h"
#include "frame/ScaledFrame.h"
#include "frame/TimedTransition.h"
#include "menus/Cameramove_New.h"
#include "platform/audio/AudioSource.h"
#include "platform/gui/Gui.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/SceneDirector.h"

using namespace engine;

// The keys are counter values and must keep the order of the array in ShowOnly; the texts are the
// scene object names that AimCamera looks up.
AnimalSecletion::AnimalSecletion()
    : mappingTags{{0, "STAG"}, {1, "RABBIT"}, {2, "Wolf"}, {3, "BOAR"}, {4, "EAGLE"}, {5, "DUCK"}} {}

void AnimalSecletion::Awake() {
  if (auto* ads = GoogleMobileAdsDemoScript::_AdMobInstance) ads->ShowBanner();
}

void AnimalSecletion::Start() {
  frame::EnsureRifleDefault();
  // Index 0 is the stag, which Cameramove_New::Start targets by itself, so the camera needs no
  // aiming here.
  counter = 0;
}

void AnimalSecletion::ShowOnly(int index) {
  Ref<GameObject>* shown[] = {&stag, &rabbit, &wolf, &boar, &eagle, &duck};
  // This runs on every GUI pass, so SetActive is called only where the state differs; an empty
  // reference is skipped.
  for (int i = 0; i < int(std::size(shown)); ++i)
    if (GameObject* obj = shown[i]->get(); obj && obj->activeSelf() != (i == index)) obj->SetActive(i == index);
}

void AnimalSecletion::Click() {
  // This screen clicks whatever "FX" holds.
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(btnClick);
}

void AnimalSecletion::AimCamera() {
  auto name = mappingTags.find(counter);
  GameObject* marker = name == mappingTags.end() ? nullptr : GameObject::Find(name->second);
  // With no such object the camera keeps its previous target, though counter has already moved on.
  if (!marker) {
    LOG_WARN("MENU: no object named '{}' for the camera to circle", name == mappingTags.end() ? "" : name->second);
    return;
  }
  Cameramove_New::target = marker;
}

void AnimalSecletion::OnGUI() {
  GuiMatrix saved = frame::BeginScaledFrame(originalWidth, originalHeight, scale);
  const float W = originalWidth, H = originalHeight;

  GUI::DrawTexture(Rect(0, 0, W, H), bg);
  ShowOnly(counter);
  if (GUI::Button(Rect(W - 270, H - 97, 242, 80), huntbtn)) {
    // Stored before the routine starts, so the choice is in place before the level screen loads.
    PrefsStore::SetInt("SelectedAnimal", counter);
    StartCoroutine(waitforsound());
  }
  // The last press is allowed at 4 and leads to 5, the final quarry; there the arrow is no longer
  // drawn.
  if (counter <= 4 && GUI::Button(Rect(W - 100, H / 2 - 35.5f, 53, 71), RightArrowStyle)) {
    Click();
    counter += 1;
    AimCamera();
  }
  if (counter > 0 && GUI::Button(Rect(29, H / 2 - 35.5f, 53, 71), LeftArrowStyle)) {
    Click();
    counter -= 1;
    AimCamera();
  }
  if (GUI::Button(Rect(25, H - 97, 242, 80), backbutton)) {
    Click();
    SceneDirector::LoadScene("Newmenu");
  }

  frame::EndScaledFrame(saved);
}

Routine AnimalSecletion::waitforsound() {
  return frame::TimedTransition(*this, {btnClick, 1.0f, 0.5f, BusyStyle::Small, "LevelSelection"});
}
