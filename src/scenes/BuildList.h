// The game's scenes in build order, and what a fresh process does before its first scene.
#pragma once

#include <vector>

#include "platform/core/SceneDirector.h"

namespace engine {
class FrameLoop;
}

namespace scenes {

// Position 0 is the first scene, "Newmenu"; positions 1 to 8 are the hunt scenes.
std::vector<engine::SceneEntry> BuildList();

// Everything a fresh process does before loading its first scene (the build list, statics).
void InstallGame(engine::FrameLoop& loop);

}  // namespace scenes
