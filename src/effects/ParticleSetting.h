// A spawned effect's settings: an offset from where it was spawned, an optional random turn, a light
// that fades by `LightIntensityMult` per second, and a lifetime after which it leaves `SpawnEnd`
// in its place.
// Hooks: Start, Update.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class ParticleSetting : public engine::Component {
 public:
  float LightIntensityMult = -0.5f;  // change of the light's intensity per second
  float LifeTime = 1;                // seconds
  bool RandomRotation = false;
  engine::Vector3 PositionOffset;
  engine::Prefab SpawnEnd;  // may be empty

  void Start() override;
  void Update() override;

 private:
  float timetemp = 0;  // creation time
};
