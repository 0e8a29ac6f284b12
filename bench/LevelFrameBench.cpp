// One whole frame of a hunt headless (every component, the physics steps, the GUI passes), with the
// heap allocations a steady frame makes; and what loading each hunt scene costs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"
#include "platform/render/DrawList.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/store/PrefsStore.h"
#include "scenes/BuildList.h"

// Counts every heap allocation of the process while a benchmark asks for it; this file alone
// replaces the global allocation functions.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocations{0};
void* Allocate(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = std::size_t(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

const char* const kHuntScenes[] = {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level8", "Level9"};

std::unique_ptr<engine::Engine> MakeGame() {
  engine::Log::SetEcho(false);
  auto game = std::make_unique<engine::Engine>(std::make_unique<engine::NullDevice>(engine::ScreenSize{1024, 768}),
                                               engine::PrefsDatabase::OpenInMemory());
  scenes::InstallGame(*game);
  engine::PrefsStore::SetInt("FX", 1);
  engine::PrefsStore::SetInt("Gun", 5);
  // What a level screen sets before it loads a hunt: the longest, so the clock never ends a run.
  GUI_Controller::time_Limit = std::numeric_limits<int>::max();
  DragonCounter::totalanimals = 3;
  return game;
}

// Presses the briefing's start button and waits until the countdown runs and the controls are live.
bool StartHunt(engine::Engine& game, engine::NullDevice& device) {
  for (int f = 0; f < 5; ++f) game.Frame();
  for (const engine::DrawCommand& c : game.guiDrawList()) {
    if (c.name != "startstyle") continue;
    const engine::Vector2 at{c.rect.x + c.rect.width / 2, float(device.screenSize().height) - (c.rect.y + c.rect.height / 2)};
    device.touches().Down(0, at);
    game.Frame();
    device.touches().Up(0, at);
    // The hunt goes live half a second after the press.
    for (int f = 0; f < 40; ++f) game.Frame();
    return !GUI_Controller::gameover;
  }
  return false;
}

// Loads the hunt, starts it and lets it settle: the rifle rises, the camera bob settles, the first
// fixed steps are taken.
bool EnterHunt(engine::Engine& game, const char* scene) {
  game.LoadSceneNow(scene);
  if (!StartHunt(game, static_cast<engine::NullDevice&>(game.device()))) return false;
  for (int f = 0; f < 240; ++f) game.Frame();
  return true;
}

// Frames of a running hunt, however long the run: a hunt that ends (the player killed, the target
// met) is entered again outside the timing.
void BM_LevelFrame(benchmark::State& state) {
  auto game = MakeGame();
  const char* scene = kHuntScenes[state.range(0)];
  state.SetLabel(scene);
  if (!EnterHunt(*game, scene)) {
    state.SkipWithError("the hunt did not start");
    return;
  }
  long long frames = 0, restarts = 0;
  g_allocations = 0;
  g_counting = true;
  for (auto _ : state) {
    game->Frame();
    ++frames;
    if (GUI_Controller::gameover) {
      state.PauseTiming();
      g_counting = false;
      ++restarts;
      if (!EnterHunt(*game, scene)) {
        state.SkipWithError("the hunt did not start again");
        break;
      }
      g_counting = true;
      state.ResumeTiming();
    }
  }
  g_counting = false;
  state.counters["allocs_per_frame"] = frames ? double(g_allocations.load()) / double(frames) : 0.0;
  state.counters["restarts"] = double(restarts);
  game.reset();
  GUI_Controller::ResetStatics();
  DragonCounter::ResetStatics();
}
BENCHMARK(BM_LevelFrame)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// A scene load with its first frame, once the scene's heights, meshes and pictures have been made
// in this process; `first_ms` is the very first load of the scene in the process (run one scene
// alone to see it cold: the first hunt scene also paints the HUD's and the controls' pictures).
void BM_LevelLoad(benchmark::State& state) {
  auto game = MakeGame();
  const char* scene = kHuntScenes[state.range(0)];
  state.SetLabel(scene);
  // The library calls this several times; only the process's very first load of a scene is cold.
  static std::map<std::string, double> firstLoads;
  const auto t0 = std::chrono::steady_clock::now();
  game->LoadSceneNow(scene);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  const double first = firstLoads.emplace(scene, ms).first->second;
  for (auto _ : state) {
    game->LoadSceneNow(scene);
    game->Frame();  // the first frame: every Start, the physics world taking in the colliders
  }
  state.counters["first_ms"] = first;
  game.reset();
  GUI_Controller::ResetStatics();
  DragonCounter::ResetStatics();
}
BENCHMARK(BM_LevelLoad)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace
