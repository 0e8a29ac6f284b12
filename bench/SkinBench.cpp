// What the baked assets save (after the other benchmarks: it builds every scene, which would warm
// their first builds): each skin's pictures painted (what the first use cost before the
// bake) against the same pictures decoded from the build's files, and the sounds likewise.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/AssetFiles.h"
#include "content/SkinCatalog.h"
#include "content/Sounds.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"
#include "scenes/BuildList.h"

namespace {

const std::filesystem::path kAssets = HUNTER_ASSET_DIR;
const char* const kSkins[] = {"menu", "hud", "controls"};

// The skin by name, made the way the game makes it: by building the scenes that show it.
content::SkinCatalog* Skin(std::string_view name) {
  static const bool built = [] {
    engine::Log::SetEcho(false);
    engine::Engine game(std::make_unique<engine::NullDevice>(engine::ScreenSize{1024, 768}),
                        engine::PrefsDatabase::OpenInMemory());
    scenes::InstallGame(game);
    for (const auto& scene : game.buildList()) game.LoadSceneNow(scene.name);
    return true;
  }();
  (void)built;
  for (content::SkinCatalog* skin : content::SkinCatalog::All())
    if (skin->name() == name) return skin;
  return nullptr;
}

void BM_SkinPainted(benchmark::State& state) {
  content::SkinCatalog* skin = Skin(kSkins[state.range(0)]);
  state.SetLabel(kSkins[state.range(0)]);
  if (!skin) return state.SkipWithError("no such skin");
  std::size_t bytes = 0;
  for (auto _ : state)
    for (const auto& name : skin->TextureNames()) bytes += skin->Paint(name)->rgba.size();
  state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(BM_SkinPainted)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// One thread decoding the skin's files; the game spreads them over its workers and the main thread.
void BM_SkinFromBakedFiles(benchmark::State& state) {
  content::SkinCatalog* skin = Skin(kSkins[state.range(0)]);
  state.SetLabel(kSkins[state.range(0)]);
  if (!skin) return state.SkipWithError("no such skin");
  std::size_t bytes = 0;
  for (auto _ : state)
    for (const auto& name : skin->TextureNames()) {
      std::string error;
      auto picture = content::ReadPicture(content::PicturePath(kAssets, skin->name(), name), error);
      if (!picture) return state.SkipWithError(("not baked: " + name).c_str());
      bytes += picture->rgba.size();
    }
  state.SetBytesProcessed(std::int64_t(bytes));
}
BENCHMARK(BM_SkinFromBakedFiles)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_SoundsSynthesised(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& name : content::Sounds::Names()) benchmark::DoNotOptimize(content::Sounds::Synthesise(name));
}
BENCHMARK(BM_SoundsSynthesised)->Unit(benchmark::kMillisecond);

void BM_SoundsFromBakedFiles(benchmark::State& state) {
  // Other names of a sound read its file.
  std::vector<std::string> files;
  for (const auto& name : content::Sounds::Names()) files.push_back(content::Sounds::Get(name).name);
  for (auto _ : state)
    for (const auto& file : files) {
      std::string error;
      if (!content::ReadSound(content::SoundPath(kAssets, file), error)) return state.SkipWithError(file.c_str());
    }
}
BENCHMARK(BM_SoundsFromBakedFiles)->Unit(benchmark::kMillisecond);

}  // namespace
