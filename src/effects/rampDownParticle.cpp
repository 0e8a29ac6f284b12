/*
 * One clock, delayTime, takes the emitter through waiting, full emission and ramp; Start must
 * first record the full rates that Update scales.
 */
#include "effects/rampDownParticle.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/core/Time.h"

using namespace engine;

void rampDownParticle::Start() {
  auto* emitter = GetComponent<ParticleEmitter>();
  if (!emitter) {
    LOG_WARN("EFFECTS: '{}' has no particle emitter to ramp down", gameObject().name());
    idle_ = true;
    return;
  }
  origMinEmission = emitter->minEmission;
  origMaxEmission = emitter->maxEmission;
  emitter->emit = false;
  rampLength_ = rampDownTime;
}

void rampDownParticle::Update() {
  auto* emitter = idle_ ? nullptr : GetComponent<ParticleEmitter>();
  if (!emitter) return;
  const float dt = Time::deltaTime();
  // The countdown runs on below zero: with delays of 2 and 3, emission starts at 0 and the ramp at
  // -3, where the clock stops.
  if (delayTime + delayPlusTime > 0) delayTime -= dt;
  if (delayTime <= 0 && !emitter->emit) emitter->emit = true;
  if (delayTime + delayPlusTime <= 0) {
    // The share of the ramp still to run, so a ramp longer than a second never emits above the
    // emitter's own rate.
    const float share = rampLength_ > 0 ? rampDownTime / rampLength_ : 0.0f;
    emitter->minEmission = origMinEmission * share;
    emitter->maxEmission = origMaxEmission * share;
    // Lowered after use, so the ramp's first frame still emits at the full rate.
    rampDownTime = std::max(0.0f, rampDownTime - dt);
  }
}
