// The visible rifle in the player's hands: the parts the rifle's clips move (see
// content/RifleClips.h) under `model`, each rifle number with its own look.
#pragma once

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace scenes {

// Builds rifle `number`'s parts under `model` and returns its shell-spawn point, a part of the
// model on the ejection port's side (its right direction throws the case clear).
engine::Transform& BuildRifleModel(engine::GameObject& model, int number);

}  // namespace scenes
