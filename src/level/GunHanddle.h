// The player's rifles: makes the rifle stored under "Gun" the current one and forwards the
// controls' shoot, zoom and scope-step requests to it.
// Hooks: Start; answers the messages "Shoot" and "Zoom".
#pragma once

#include <vector>

#include "level/Gun.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class GunHanddle : public engine::Component {
 public:
  std::vector<engine::Ref<Gun>> Guns;  // scene: entry i is rifle number i + 1
  int GunIndex = 0;
  engine::Ref<Gun> CurrentGun;  // requests are ignored while there is none

  void Shoot();
  void Zoom();
  void ZoomAdjust(int delta);
  void Reload();
  void SwitchGun(int index);
  void SwitchGun();
  void HoldBreath(int value);
  void Hide() {}

  void Start() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

 private:
  void DeselectAll();
};
