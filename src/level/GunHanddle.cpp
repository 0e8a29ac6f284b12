/*
 * Keeps one rifle switched on at a time by turning all of them off before turning one on. GunIndex
 * and CurrentGun change together, and the control requests go to CurrentGun. Start takes the
 * choice from the store; both SwitchGun forms change it later without writing it back.
 */
#include "level/GunHanddle.h"

#include "frame/Progress.h"
#include "level/FPSController.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"

using namespace engine;

void GunHanddle::DeselectAll() {
  for (auto& gun : Guns)
    if (Gun* g = gun.get()) g->SetActive(false);
}

void GunHanddle::Start() {
  // A hunt entered without passing a menu still gets rifle 1 on a fresh store.
  frame::EnsureRifleDefault();
  const int stored = PrefsStore::GetInt("Gun");
  LOG_INFO("{}", stored);
  // A stored number outside 1 to 8 matches no pass, so the scene's own rifle stays in hand.
  for (int v = 1; v <= 8; ++v) {
    if (stored != v) continue;
    if (v > int(Guns.size()) || !Guns[std::size_t(v - 1)]) {
      // A rifle number beyond this scene's rifles keeps the scene's own arrangement.
      LOG_WARN("GUN: rifle number {} has no rifle on '{}' ({} rifles); keeping rifle {}", v, gameObject().name(),
               Guns.size(), GunIndex + 1);
      return;
    }
    DeselectAll();
    GunIndex = v - 1;
    CurrentGun = Guns[std::size_t(GunIndex)];
    CurrentGun->SetActive(true);
  }
}

void GunHanddle::Shoot() {
  if (Gun* g = CurrentGun.get()) g->Shoot();
}

void GunHanddle::Zoom() {
  if (Gun* g = CurrentGun.get()) g->Zoom();
}

void GunHanddle::ZoomAdjust(int delta) {
  // Unlike the other requests, a scope step also needs the rifle to be switched on.
  if (Gun* g = CurrentGun.get(); g && g->Active) g->ZoomDelta(delta);
}

void GunHanddle::Reload() {
  if (Gun* g = CurrentGun.get()) g->Reload();
}

void GunHanddle::SwitchGun(int index) {
  DeselectAll();
  if (index < 0 || index >= int(Guns.size()) || !Guns[std::size_t(index)]) return;
  GunIndex = index;
  CurrentGun = Guns[std::size_t(index)];
  CurrentGun->SetActive(true);
}

void GunHanddle::SwitchGun() {
  // Wraps at the end: with three rifles, index 2 gives 3, which becomes 0.
  int next = GunIndex + 1;
  if (next >= int(Guns.size())) next = 0;
  SwitchGun(next);
}

void GunHanddle::HoldBreath(int value) {
  if (auto* view = GetComponent<FPSController>()) view->Holdbreath(float(value));
}

bool GunHanddle::OnMessage(std::string_view name, const MessageArg&) {
  if (name == "Shoot") {
    Shoot();
    return true;
  }
  if (name == "Zoom") {
    Zoom();
    return true;
  }
  return false;
}
