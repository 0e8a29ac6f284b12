/*
 * Makes sure an audio source exists, keeps its pitch on the time scale, and answers a collision
 * with a random clip and a three-second puff.
 */
#include "level/ShellDrop.h"

#include "level/RandomPick.h"
#include "platform/physics/Physics.h"
#include "platform/core/Time.h"

using namespace engine;

void ShellDrop::Awake() {
  if (!GetComponent<AudioSource>()) gameObject().AddComponent<AudioSource>().spatial = true;
}

void ShellDrop::Start() {
  // With no clips the pointer stays null, which silences Update and the collision alike.
  if (auto* source = GetComponent<AudioSource>(); source && !Sounds.empty()) audiosource = source;
}

void ShellDrop::Update() {
  if (audiosource && !Sounds.empty()) audiosource->setPitch(Time::timeScale());
}

void ShellDrop::OnCollisionEnter(const Collision&) {
  // A lake's bed: the water over the case swallows the clink and there is no dust to raise.
  constexpr float kDeepestWater = 100;
  // A mask of 0 skips the ray; otherwise a hit straight overhead returns before both sound and
  // puff.
  if (QuietUnderLayers != 0 &&
      Physics::Raycast(transform().position(), {0, 1, 0}, kDeepestWater, QuietUnderLayers, QueryTriggerInteraction::Ignore))
    return;
  if (audiosource && !Sounds.empty()) audiosource->PlayOneShot(PickOne(Sounds));
  if (ParticleHit) {
    GameObject& puff = Instantiate(ParticleHit, transform().position(), transform().rotation());
    Destroy(&puff, 3);
  }
}
