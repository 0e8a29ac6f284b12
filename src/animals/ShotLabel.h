// The floating text of a stag shot ("Head Shoot" and its price): drawn over the hunt in the virtual
// frame, it rises and fades, then removes its object.
// Hooks: Start (remembers when it appeared), OnGUI, Update (removes itself when it is over).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/gui/GuiStyle.h"

class ShotLabel : public engine::Component {
 public:
  std::string text;                          // set by the stag that spawns it
  const engine::GuiStyle* style = nullptr;   // scene; the default label style when unset
  float lifetime = 2.0f;                     // seconds on screen
  float rise = 60;                           // virtual units it climbs meanwhile

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  float shownAt_ = 0;
};
