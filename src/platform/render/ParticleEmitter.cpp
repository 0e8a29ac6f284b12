#include "platform/render/ParticleEmitter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace engine {

void ParticleEmitter::Emit(int count) {
  // The whole load at once: a burst grows its list one time, not once per doubling.
  if (maxParticles > 0) particles_.reserve(std::size_t(maxParticles));
  const Vector3 origin = transform().position();
  const Quaternion turn = transform().rotation();
  const Vector3 thrown = worldVelocity + turn * localVelocity;
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    Particle p;
    Vector3 r = Random::insideUnitSphere();
    p.position = origin + turn * Vector3::Scale(r, ellipsoid);
    Vector3 spread{Random::Range(-1.0f, 1.0f) * rndVelocity.x, Random::Range(-1.0f, 1.0f) * rndVelocity.y,
                   Random::Range(-1.0f, 1.0f) * rndVelocity.z};
    p.velocity = thrown + spread;
    p.size = Random::Range(minSize, maxSize);
    p.energy = p.startEnergy = std::max(0.01f, Random::Range(minEnergy, maxEnergy));
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleEmitter::Update() {
  const float dt = Time::deltaTime();
  const Vector3 pull = force * dt;
  // The fade's ends, held here for the whole pass: a particle's colour is the end colour plus the
  // way to the start colour times its share of life left.
  const Color from = endColor;
  const Color toStart{startColor.r - endColor.r, startColor.g - endColor.g, startColor.b - endColor.b,
                      startColor.a - endColor.a};
  // One pass: each particle ages, and the living move on, fade and close up in their order.
  Particle* const first = particles_.data();
  Particle* const end = first + particles_.size();
  Particle* kept = first;
  for (Particle* p = first; p != end; ++p) {
    p->energy -= dt;
    if (p->energy <= 0) continue;
    p->velocity += pull;
    p->position += p->velocity * dt;
    const float t = Mathf::Clamp01(p->energy / p->startEnergy);
    p->color = {from.r + toStart.r * t, from.g + toStart.g * t, from.b + toStart.b * t, from.a + toStart.a * t};
    if (kept != p) *kept = *p;
    ++kept;
  }
  particles_.resize(std::size_t(kept - first));
  if (!emit || dt <= 0) return;
  carry_ += Random::Range(std::min(minEmission, maxEmission), std::max(minEmission, maxEmission)) * dt;
  int n = int(carry_);
  carry_ -= float(n);
  Emit(n);
}

}  // namespace engine
