// Plays its object's audio source each time the object is switched on; switching it off stops
// the sound (the source stops itself). The countdown warning is such an object.
// Hooks: OnEnable.
#pragma once

#include "platform/core/Component.h"

namespace level {

class LoopWhileActive : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace level
