// The standing grazers: they stay where the scene put them with an idle clip until they are
// struck. The three species differ in whose name they carry, whether they are held on the ground
// and how they idle. Hooks: Start, Update.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace animals {

struct GrazerRules {
  bool grounded = true;
  enum class Idle { Play, CrossFade, None } idle = Idle::Play;
};

// The part every grazer shares; the species hold their own fields and call these.
class StandingGrazer {
 public:
  // One frame: ground, the hunt's stop, the name check (the death reaction, one more kill) or the
  // idle clip. `death` and `canDie` are the species' own flags.
  void Step(engine::Component& controller, engine::Transform* animated, const std::string& ownName, bool& death,
            bool& canDie, const engine::AudioClip* deathsound, const GrazerRules& rules);

 private:
  bool warned_ = false;
};

}  // namespace animals
