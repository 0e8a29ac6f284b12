// The action camera of a level: "ActionCamera" with its own camera and ears, both off until an
// action, the four presets beside it (follow, fast hit, hit slow, slow hit, in that order) and
// the F-key aid that steps through them.
#pragma once

#include "level/AS_ActionCamera.h"

namespace scenes {

AS_ActionCamera& BuildActionCamera();

}  // namespace scenes
