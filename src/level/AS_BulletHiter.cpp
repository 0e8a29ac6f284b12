/*
 * Gives receivers their defaults: a strike response that does nothing, their own object as root,
 * and a sound object that gets its own copy of Sounds and is destroyed after 3 seconds.
 */
#include "level/AS_BulletHiter.h"

#include "level/AS_SoundOnHit.h"

using namespace engine;

void AS_BulletHiter::OnHit(const RaycastHit&, AS_Bullet&) {}

void AS_BulletHiter::Awake() {
  if (!RootObject) RootObject = &gameObject();
}

void AS_BulletHiter::AddAudio(Vector3 point) {
  GameObject& sound = GameObject::Create("SoundHit");
  sound.transform().setPosition(point);
  sound.transform().setRotation(Quaternion::identity());
  auto& player = sound.AddComponent<AS_SoundOnHit>();
  player.Sounds = Sounds;
  Destroy(&sound, 3);
}
