/*
 * Awake makes sure there is an audio source, Start stores it and plays one clip, and Update leaves
 * the pitch alone until Start has stored it.
 */
#include "level/AS_SoundOnHit.h"

#include <algorithm>

#include "level/RandomPick.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace engine;

void AS_SoundOnHit::Awake() {
  if (!GetComponent<AudioSource>()) {
    auto& source = gameObject().AddComponent<AudioSource>();
    // An impact is heard where it happens.
    source.spatial = true;
  }
}

void AS_SoundOnHit::Start() {
  auto* source = GetComponent<AudioSource>();
  if (!source || Sounds.empty()) return;
  audiosource = source;
  // The floor keeps the opening pitch from dropping too low: at time scale 0.1 the clip starts at
  // 0.5.
  audiosource->setPitch(std::max(Time::timeScale(), 0.5f));
  if (const AudioClip* clip = PickOne(Sounds)) audiosource->PlayOneShot(clip);
}

void AS_SoundOnHit::Update() {
  if (!audiosource || Sounds.empty()) return;
  audiosource->setPitch(Time::timeScale());
}
