// The base of everything a bullet can strike: marks a collider's object as a hit receiver. The
// bullet writes its focus offset, spawns its impact effect and calls OnHit; the action camera's
// presets read the focus offset and the root object. Receivers derive from it and override OnHit.
// Hooks: Awake (the root object defaults to the receiver's own object).
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

class AS_Bullet;

class AS_BulletHiter : public engine::Component {
 public:
  // Last strike or detection point, relative to the struck object's position.
  engine::Vector3 PositionFocusOffset;
  engine::Prefab ParticleHit;                   // scene: impact effect spawned by the bullet
  engine::Ref<engine::GameObject> RootObject;   // scene, else this object: the whole animal
  std::vector<const engine::AudioClip*> Sounds;  // scene: impact sounds

  // Called by the bullet for each strike on this receiver; the base does nothing.
  virtual void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet);
  // Plays one of Sounds at the point, on a short-lived object of its own.
  void AddAudio(engine::Vector3 point);

  // A derived receiver that overrides Awake calls this one first.
  void Awake() override;
};
