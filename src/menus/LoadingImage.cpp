/*
 * Polls a static flag each frame and enables the picture once a button has set it.
 */
#include "menus/LoadingImage.h"

#include "platform/core/GameObject.h"
#include "platform/gui/ScreenTexture.h"
#include "platform/core/Statics.h"

using namespace engine;

bool LoadingImage::loadingstart = false;

void LoadingImage::ResetStatics() { loadingstart = false; }
void LoadingImage::RegisterStatics() { Statics::Bind("LoadingImage.loadingstart", loadingstart); }

void LoadingImage::Start() {
  // The flag is static and outlives the scene that set it; left true, it would raise the picture
  // again in the new scene.
  loadingstart = false;
  if (auto* image = GetComponent<ScreenTexture>()) image->setEnabled(false);
}

void LoadingImage::Update() {
  if (!loadingstart) return;
  if (auto* image = GetComponent<ScreenTexture>()) image->setEnabled(true);
}
