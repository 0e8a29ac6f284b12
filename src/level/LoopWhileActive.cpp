/*
 * Looks up the audio source afresh on each enabling and leaves one that is already playing alone.
 */
#include "level/LoopWhileActive.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace level {

void LoopWhileActive::OnEnable() {
  auto* source = GetComponent<engine::AudioSource>();
  if (!source) {
    LOG_WARN("AUDIO: no audio source on '{}' to play while it is active", gameObject().name());
    return;
  }
  if (!source->isPlaying()) source->Play();
}

}  // namespace level
