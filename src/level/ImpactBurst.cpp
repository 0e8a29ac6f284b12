/*
 * Turns off each emitter's own emission before emitting maxParticles by hand, so no steady stream
 * follows the burst.
 */
#include "level/ImpactBurst.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleEmitter.h"

using namespace engine;

void ImpactBurst::Start() {
  if (!found_) sprays_ = gameObject().GetComponentsInChildren<ParticleEmitter>();
  found_ = true;
  for (ParticleEmitter* e : sprays_) {
    e->emit = false;
    e->Emit(e->maxParticles);
  }
}
