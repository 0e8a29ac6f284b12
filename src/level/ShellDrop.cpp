#include "level/ShellDrop.h"

#include "level/RandomPick.h"
#include "platform/physics/Physics.h"
#include "platform/core/Time.h"

using namespace engine;

void ShellDrop::Awake() {
  if (!GetComponent<AudioSource>()) gameObject().AddComponent<AudioSource>().spatial = true;
}

void ShellDrop::Start() {
  if (auto* source = GetComponent<AudioSource>(); source && !Sounds.empty()) audiosource = source;
}

void ShellDrop::Update() {
  if (audiosource && !Sounds.empty()) audiosource->setPitch(Time::timeScale());
}

void ShellDrop::OnCollisionEnter(const Collision&) {
  if (audiosource && !Sounds.empty()) audiosource->PlayOneShot(PickOne(Sounds));
  if (ParticleHit) {
    GameObject& puff = Instantiate(ParticleHit, transform().position(), transform().rotation());
    Destroy(&puff, 3);
  }
}
