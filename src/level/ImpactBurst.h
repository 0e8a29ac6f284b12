// One burst of particles the moment an effect object appears (dust, splinters, spray, blood):
// every emitter of the object and its children throws its whole load at once and emits no more.
// Hooks: Start.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/ParticleEmitter.h"

class ImpactBurst : public engine::Component {
 public:
  void Start() override;

 private:
  // Its sprays, found once: a pooled effect bursts again without looking them up.
  std::vector<engine::ParticleEmitter*> sprays_;
  bool found_ = false;
};
