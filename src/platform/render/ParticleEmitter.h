// Billboard particles simulated on the engine side (so headless runs behave the same): emission
// between a minimum and maximum rate while `emit` is on, each particle living a random energy.
// Hooks: Update.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/core/Math.h"

namespace engine {

struct Particle {
  Vector3 position;  // world
  Vector3 velocity;
  float size = 1;
  float energy = 1;     // seconds left
  float startEnergy = 1;
  Color color = Color::white();
};

class ParticleEmitter : public Component {
 public:
  bool emit = true;
  float minEmission = 10, maxEmission = 20;  // particles per second
  float minSize = 0.1f, maxSize = 0.2f;
  float minEnergy = 0.5f, maxEnergy = 1.0f;  // lifetime in seconds
  Vector3 localVelocity;                     // along the object's axes
  Vector3 worldVelocity;
  Vector3 rndVelocity;                        // random spread per axis
  Vector3 ellipsoid;                          // spawn volume half-extents
  Vector3 force;                              // acceleration, e.g. gravity on snow
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  bool useWorldSpace = true;
  int maxParticles = 2000;
  MaterialPtr material;  // ShaderKind::Particle

  void Emit(int count);
  void ClearParticles() { particles_.clear(); }
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return int(particles_.size()); }

  void Update() override;
  // Taken again from a pool: no particles of its last burst.
  void OnRespawn() override {
    particles_.clear();
    carry_ = 0;
  }

 private:
  std::vector<Particle> particles_;
  float carry_ = 0;
};

}  // namespace engine
