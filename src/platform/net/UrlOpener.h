// Hands a checked address to the desktop's opener as one argument, never through a shell.
#pragma once

#include <string_view>

namespace engine {

bool SpawnUrlOpener(std::string_view url);

}  // namespace engine
