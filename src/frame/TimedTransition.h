// The common way of leaving a screen with a sound: play the click once on the component's own
// audio source, wait in scaled time (the screen stays live), start the busy indicator, load.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/BusyIndicator.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace frame {

struct Transition {
  const engine::AudioClip* clip = nullptr;
  float volumeScale = 1.0f;
  float waitSeconds = 1.0f;
  engine::BusyStyle indicator = engine::BusyStyle::Small;
  std::string scene;
};

engine::Routine TimedTransition(engine::Component& owner, Transition transition);

// The same without sound and wait: select the indicator, start it, load at once.
void BusyAndLoad(engine::BusyStyle indicator, const std::string& scene);

}  // namespace frame
