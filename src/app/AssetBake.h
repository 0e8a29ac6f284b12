// The build's baking step: every picture of every skin the game's scenes make, and every sound,
// painted once and written as files the game loads at start (see content/BakedAssets.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct BakedFile {
  std::string owner;  // the skin, or "sounds"
  std::string name;
  std::uintmax_t bytes = 0;
  int width = 0, height = 0;  // pictures only
  bool tiles = false;
};

// Builds every scene of the build list (which makes every skin), then writes all pictures and
// sounds into DIR, replacing an earlier bake there. nullopt (logged) when DIR cannot be written or
// holds something other than a bake.
std::optional<std::vector<BakedFile>> BakeAssets(const std::filesystem::path& dir);

}  // namespace app
