#include "platform/render/ParticleEmitter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace engine {

void ParticleEmitter::Emit(int count) {
  // The whole load at once: a burst grows its list one time, not once per doubling.
  if (maxParticles > 0) particles_.reserve(std::size_t(maxParticles));
  Vector3 origin = transform().position();
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    Particle p;
    Vector3 r = Random::insideUnitSphere();
    p.position = origin + transform().TransformDirection(Vector3::Scale(r, ellipsoid));
    Vector3 spread{Random::Range(-1.0f, 1.0f) * rndVelocity.x, Random::Range(-1.0f, 1.0f) * rndVelocity.y,
                   Random::Range(-1.0f, 1.0f) * rndVelocity.z};
    p.velocity = worldVelocity + transform().TransformDirection(localVelocity) + spread;
    p.size = Random::Range(minSize, maxSize);
    p.energy = p.startEnergy = std::max(0.01f, Random::Range(minEnergy, maxEnergy));
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleEmitter::Update() {
  float dt = Time::deltaTime();
  for (auto& p : particles_) {
    p.energy -= dt;
    p.velocity += force * dt;
    p.position += p.velocity * dt;
    p.color = Color::Lerp(endColor, startColor, p.energy / p.startEnergy);
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.energy <= 0; }),
                   particles_.end());
  if (!emit || dt <= 0) return;
  carry_ += Random::Range(std::min(minEmission, maxEmission), std::max(minEmission, maxEmission)) * dt;
  int n = int(carry_);
  carry_ -= float(n);
  Emit(n);
}

}  // namespace engine
