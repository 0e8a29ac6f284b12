// One burst of particles the moment an effect object appears (dust, splinters, spray, blood):
// every emitter of the object and its children throws its whole load at once and emits no more.
// Hooks: Start.
#pragma once

#include "platform/core/Component.h"

class ImpactBurst : public engine::Component {
 public:
  void Start() override;
};
