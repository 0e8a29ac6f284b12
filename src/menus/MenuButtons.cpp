#include "menus/MenuButtons.h"

#include "menus/LoadingImage.h"
#include "platform/Application.h"
#include "platform/PrefsStore.h"
#include "platform/SceneDirector.h"
#include "platform/Time.h"

using namespace engine;

void PlayButton::Start() {
  PressableMenuButton::Start();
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
