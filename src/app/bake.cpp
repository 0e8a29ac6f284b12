// hunter_bake DIR: paints the game's art and sounds into DIR at build time (see app/AssetBake.h).
#include <cstdio>
#include <map>

#include "app/AssetBake.h"
#include "platform/core/Log.h"

// Exits with 2 for a wrong argument count, 1 when baking gives no result and 0 after printing the
// summary.
int main(int argc, char** argv) {
  engine::Log::Init();
  engine::Log::SetEcho(true);
  if (argc != 2) {
    std::fprintf(stderr, "usage: hunter_bake DIR\n");
    return 2;
  }
  auto baked = app::BakeAssets(argv[1]);
  if (!baked) return 1;
  // A sorted map, so the owners print in the same order on every run.
  std::map<std::string, std::pair<int, std::uintmax_t>> byOwner;
  std::uintmax_t total = 0;
  for (const auto& f : *baked) {
    // An owner's first file creates its entry with both figures at zero.
    auto& [count, bytes] = byOwner[f.owner];
    ++count;
    bytes += f.bytes;
    total += f.bytes;
  }
  for (const auto& [owner, figures] : byOwner)
    std::printf("baked %-10s %3d files %8.2f MB\n", owner.c_str(), figures.first, double(figures.second) / 1e6);
  std::printf("baked %zu files, %.2f MB, into %s\n", baked->size(), double(total) / 1e6, argv[1]);
  return 0;
}
