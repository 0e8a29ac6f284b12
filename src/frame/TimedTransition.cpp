/*
 * Leaves a scene behind a busy indicator, at once or after a click and a wait; both ways end in
 * BusyAndLoad.
 */
#include "frame/TimedTransition.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/BusyIndicatorApi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneDirector.h"

namespace frame {

// The transition is taken by value because it must outlive the wait; the owner is used only before
// it.
engine::Routine TimedTransition(engine::Component& owner, Transition t) {
  if (auto* source = owner.GetComponent<engine::AudioSource>()) {
    source->PlayOneShot(t.clip, t.volumeScale);
  } else {
    // A missing source costs only the sound; the wait and the load still follow.
    LOG_WARN("AUDIO: no audio source on '{}' for its click", owner.gameObject().name());
  }
  co_await engine::wait(t.waitSeconds);
  BusyAndLoad(t.indicator, t.scene);
}

void BusyAndLoad(engine::BusyStyle indicator, const std::string& scene) {
  engine::Handheld::SetActivityIndicatorStyle(indicator);
  engine::Handheld::StartActivityIndicator();
  engine::SceneDirector::LoadScene(scene);
}

}  // namespace frame
