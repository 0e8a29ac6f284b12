// The ragdoll of a four-legged animal, the template `Status` swaps a dying animal for: the
// species' model with its parts named as on the live animal (so its pose carries over part by
// part), each a rigid body with its own collider, held together by joints: ball joints at the
// neck, head and hips and shoulders, hinges at the knees.
#pragma once

#include "content/AnimalRig.h"
#include "platform/core/GameObject.h"

namespace scenes {

// Builds it under `root`; the parts are "Body" (the root part that takes the blow), "Body/Neck",
// "Body/Neck/Head", "Body/LegFL" ... "Body/LegFL/LowerFL" ... False for a bird (it has none).
bool BuildAnimalRagdoll(engine::GameObject& root, content::Species species);

}  // namespace scenes
