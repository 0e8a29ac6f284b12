// What the models cost: the first build of every model (meshes made), then one of each animal
// and rifle from the warm cache, a level's scenery set, and forty animals walking.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/AnimalModels.h"
#include "content/RifleModels.h"
#include "content/SceneryModels.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"

namespace {

using namespace engine;

struct Stage {
  Stage() : engine(std::make_unique<NullDevice>(), PrefsDatabase::OpenInMemory()) { Log::SetEcho(false); }
  // Drops every object made so far, so memory stays flat over the iterations.
  void Clear() {
    engine.LoadSceneNow("Empty");
  }
  Engine engine;
};

std::unique_ptr<Stage> MakeStage() {
  auto stage = std::make_unique<Stage>();
  stage->engine.SetBuildList({{"Empty", [] {}}});
  stage->engine.LoadSceneNow("Empty");
  return stage;
}

void AllAnimals(Engine& e) {
  for (content::Species s : content::AllSpecies()) {
    GameObject& root = e.CreateObject(std::string(content::SpeciesName(s)));
    content::BuildAnimal(root, s);
  }
}

void AllRifles(Engine& e) {
  for (int n = 1; n <= content::kRifleCount; ++n) content::BuildRifle(e.CreateObject("Rifle"), n);
}

// A level's worth: 300 trees, 40 bushes, 60 rocks, 4 stands, 20 fence sections, a lake.
void LevelScenery(Engine& e) {
  for (int i = 0; i < 300; ++i) {
    GameObject& tree = e.CreateObject("Tree");
    tree.transform().setPosition({float(i % 20) * 9.0f, 0, float(i / 20) * 9.0f});
    if (i % 3 == 0)
      content::BuildBroadleafTree(tree, i);
    else
      content::BuildPineTree(tree, i);
  }
  for (int i = 0; i < 40; ++i) content::BuildBush(e.CreateObject("Bush"), i);
  for (int i = 0; i < 60; ++i) content::BuildRock(e.CreateObject("Rock"), i);
  for (int i = 0; i < 4; ++i) content::BuildHuntingStand(e.CreateObject("Stand"));
  for (int i = 0; i < 20; ++i) content::BuildFenceSection(e.CreateObject("Fence"));
  content::BuildWater(e.CreateObject("Lake"), 80, 60);
}

// Registered first: the meshes and clips are made here, once per process.
void BM_FirstBuildOfEveryModel(benchmark::State& state) {
  auto stage = MakeStage();
  for (auto _ : state) {
    AllAnimals(stage->engine);
    AllRifles(stage->engine);
    LevelScenery(stage->engine);
  }
  int triangles = 0;
  for (content::Species s : content::AllSpecies()) triangles += content::AnimalTriangleCount(s);
  state.counters["animal_triangles_all_8"] = triangles;
}
BENCHMARK(BM_FirstBuildOfEveryModel)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OneOfEachAnimal(benchmark::State& state) {
  auto stage = MakeStage();
  int n = 0;
  for (auto _ : state) {
    AllAnimals(stage->engine);
    if (++n % 50 == 0) {
      state.PauseTiming();
      stage->Clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_OneOfEachAnimal)->Unit(benchmark::kMicrosecond);

void BM_OneOfEachRifle(benchmark::State& state) {
  auto stage = MakeStage();
  int n = 0;
  for (auto _ : state) {
    AllRifles(stage->engine);
    if (++n % 50 == 0) {
      state.PauseTiming();
      stage->Clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_OneOfEachRifle)->Unit(benchmark::kMicrosecond);

void BM_LevelScenerySet(benchmark::State& state) {
  auto stage = MakeStage();
  for (auto _ : state) {
    LevelScenery(stage->engine);
    state.PauseTiming();
    stage->Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelScenerySet)->Unit(benchmark::kMicrosecond);

// Forty animals walking: the cost of posing them every frame.
void BM_FortyAnimalsWalking(benchmark::State& state) {
  auto stage = MakeStage();
  std::vector<Animation*> anims;
  for (int i = 0; i < 40; ++i) {
    content::Species s = content::AllSpecies()[std::size_t(i) % content::AllSpecies().size()];
    GameObject& root = stage->engine.CreateObject("Animal" + std::to_string(i));
    content::AnimalModel m = content::BuildAnimal(root, s);
    m.animation->Play(content::IsBird(s) ? "falling" : "walk");
    anims.push_back(m.animation);
  }
  for (auto _ : state)
    for (Animation* a : anims) a->Step(1.0f / 60.0f);
}
BENCHMARK(BM_FortyAnimalsWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
