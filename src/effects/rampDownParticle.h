// Starts the particle emitter of its object after `delayTime` seconds, lets it emit fully for
// `delayPlusTime` more, then ramps its emission down to nothing over `rampDownTime` seconds.
// Hooks: Start, Update.
#pragma once

#include "platform/core/Component.h"

class rampDownParticle : public engine::Component {
 public:
  float delayTime = 0;
  float delayPlusTime = 0;
  float rampDownTime = 1;
  float origMinEmission = 0, origMaxEmission = 0;

  void Start() override;
  void Update() override;

 private:
  float rampLength_ = 1;  // rampDownTime as the scene set it
  bool idle_ = false;     // no emitter on the object
};
