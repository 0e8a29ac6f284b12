#include "level/ImpactBurst.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleEmitter.h"

using namespace engine;

void ImpactBurst::Start() {
  for (ParticleEmitter* e : gameObject().GetComponentsInChildren<ParticleEmitter>()) {
    e->emit = false;
    e->Emit(e->maxParticles);
  }
}
