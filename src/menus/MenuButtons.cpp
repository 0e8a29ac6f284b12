/*
 * Gives each button its action: scene buttons raise the shared loading flag and then request their
 * scene, while link buttons only open their address.
 */
#include "menus/MenuButtons.h"

#include "menus/LoadingImage.h"
#include "platform/core/Application.h"
#include "platform/store/PrefsStore.h"
#include "platform/core/SceneDirector.h"
#include "platform/core/Time.h"

using namespace engine;

void PlayButton::Start() {
  PressableMenuButton::Start();
  // Written without looking at the stored value, so "FX" is 1 whenever this button starts.
  PrefsStore::SetInt("FX", 1);
  Time::setTimeScale(1);
}

void PlayButton::Act() {
  LoadingImage::loadingstart = true;
  SceneDirector::LoadScene("AnimalSelection");
}

void WeaponButton::Act() {
  LoadingImage::loadingstart = true;
  SceneDirector::LoadScene("GunSelection");
}

void CareerButton::Act() {
  LoadingImage::loadingstart = true;
  SceneDirector::LoadScene("CareerSelection");
}

void MoreButton::Act() { Application::OpenURL(address); }
void RateButton::Act() { Application::OpenURL(address); }
