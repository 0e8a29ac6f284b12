// The game's scenes in build order, and the start-up registration of its process-wide statics.
#pragma once

#include <vector>

#include "platform/Engine.h"

namespace scenes {

// Position 0 is the first scene, "Newmenu"; positions 1 to 8 are the hunt scenes.
std::vector<engine::SceneEntry> BuildList();

// Registers every "Class.field" static of the game with engine::Statics (once per process).
void RegisterGameStatics();

// Everything a fresh process does before loading its first scene (the build list, statics).
void InstallGame(engine::Engine& engine);

}  // namespace scenes
