// One whole frame of a hunt headless (every component, the physics steps, the GUI passes), with the
// heap allocations a steady frame makes; what loading each hunt scene costs; and a herd's frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "HuntEntry.h"
#include "animals/BoarController_Walk.h"
#include "animals/Rabbit_Controller.h"
#include "animals/StagController_Walking.h"
#include "animals/Wolf_Controller_New.h"
#include "level/AS_ActionCamera.h"
#include "level/AS_Bullet.h"
#include "level/CareerProgress.h"
#include "level/DragonCounter.h"
#include "level/GUI_Controller.h"
#include "level/ImpactBurst.h"
#include "platform/render/DrawList.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/store/PrefsStore.h"
#include "platform/physics/PhysicsBullet.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Terrain.h"
#include "platform/render/Camera.h"
#include "scenes/BuildList.h"
#include "scenes/BulletTemplate.h"
#include "scenes/HuntAnimal.h"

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

using benchsupport::HeaviestLevel;
using benchsupport::kHeaviestLevels;
using benchsupport::kHuntScenes;

std::unique_ptr<engine::Engine> MakeGame() {
  engine::Log::SetEcho(false);
  auto game = std::make_unique<engine::Engine>(std::make_unique<engine::NullDevice>(engine::ScreenSize{1024, 768}),
                                               engine::PrefsDatabase::OpenInMemory());
  scenes::InstallGame(*game);
  benchsupport::PrepareGame();
  return game;
}

// Presses the briefing's start button and waits until the countdown runs and the controls are live.
bool StartHunt(engine::Engine& game, engine::NullDevice& device) {
  for (int f = 0; f < 5; ++f) game.Frame();
  const engine::DrawCommand* start = benchsupport::StartButton(game.guiDrawList());
  if (!start) return false;
  const engine::Rect r = start->rect;
  const engine::Vector2 at{r.x + r.width / 2, float(device.screenSize().height) - (r.y + r.height / 2)};
  device.touches().Down(0, at);
  game.Frame();
  device.touches().Up(0, at);
  // The hunt goes live half a second after the press.
  for (int f = 0; f < 40; ++f) game.Frame();
  return !GUI_Controller::gameover;
}

// Loads the hunt, starts it and lets it settle: the rifle rises, the camera bob settles, the first
// fixed steps are taken.
bool EnterHunt(engine::Engine& game, const char* scene, const HeaviestLevel* level = nullptr) {
  if (level) benchsupport::ChooseLevel(*level);
  game.LoadSceneNow(scene);
  if (!StartHunt(game, static_cast<engine::NullDevice&>(game.device()))) return false;
  for (int f = 0; f < 240; ++f) game.Frame();
  return true;
}

// Frames of a running hunt of each scene's heaviest level, however long the run: a hunt that ends
// (the player killed, the target met) is entered again outside the timing. `p99_us` is the 99th
// percentile of the frames' times.
void BM_LevelFrame(benchmark::State& state) {
  auto game = MakeGame();
  const char* scene = kHuntScenes[state.range(0)];
  const HeaviestLevel& heaviest = kHeaviestLevels[state.range(0)];
  state.SetLabel(std::string(scene) + " " + heaviest.key);
  std::vector<float> times;
  times.reserve(1 << 20);
  if (!EnterHunt(*game, scene, &heaviest)) {
    state.SkipWithError("the hunt did not start");
    return;
  }
  long long frames = 0, restarts = 0;
  g_allocations = 0;
  g_counting = true;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    game->Frame();
    const float us = std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - t0).count();
    if (times.size() < times.capacity()) times.push_back(us);
    ++frames;
    if (GUI_Controller::gameover) {
      state.PauseTiming();
      g_counting = false;
      ++restarts;
      if (!EnterHunt(*game, scene, &heaviest)) {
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
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
  }
  level::CareerPlay::ResetStatics();
  game.reset();
  GUI_Controller::ResetStatics();
  DragonCounter::ResetStatics();
}
BENCHMARK(BM_LevelFrame)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// Frames of a hunt with bullets in flight over the land, kept topped up outside the timing (new
// ones leave the stand climbing a little, so they pass over the herds and fly on to the hills),
// against the same hunt's frames with none, in turns within one run: a stretch of frames firing
// (once the fire has gone on for longer than a strike's effect lives, so earlier strikes' effects
// are alive and the pools have grown), then a pause until every bullet and strike effect has
// ended, then a stretch of the same number of frames with none, then the fire again. Each such
// pair's difference is one figure of the bullets' share; `bullets_us` is the median of the pairs,
// `bullets_us_p25` and `bullets_us_p75` their spread, so a slow moment of the machine lands in
// one pair rather than in the share. The reported time is the mean frame while firing.
// BM_BulletFlight/0 plays the same schedule with no bullet fired: its pairs show the method's own
// scatter. HUNTER_BENCH_PAIRS=N runs exactly N pairs (for a profiler: the frame counts are fixed).
// The action camera is given no presets, so no bullet slows the clock while it is measured.
constexpr int kStretchFrames = 300;
// Firing before a stretch counts: longer than a strike's effect lives (5 s).
constexpr int kSteadyFrames = 6 * 60 + 30;
// The pause: a bullet lives at most 3 s and its strike's effect 5 s more.
constexpr int kPauseFrames = 8 * 60 + 30;

// Out of line, so that a profiler counts each kind of frame apart (callgrind --toggle-collect).
[[gnu::noipa]] void FiringFrame(engine::Engine& game) { game.Frame(); }
[[gnu::noipa]] void QuietFrame(engine::Engine& game) { game.Frame(); }

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double at = q * double(values.size() - 1);
  const std::size_t below = std::size_t(at);
  const double above = below + 1 < values.size() ? values[below + 1] : values[below];
  return values[below] + (above - values[below]) * (at - double(below));
}

void BM_BulletFlight(benchmark::State& state) {
  auto game = MakeGame();
  const int wanted = int(state.range(0));
  if (!EnterHunt(*game, "Level1")) {
    state.SkipWithError("the hunt did not start");
    return;
  }
  if (auto* cam = AS_ActionCamera::Find()) cam->ActionPresets.clear();
  using Clock = std::chrono::steady_clock;
  int fired = 0;
  auto topUp = [&] {
    const engine::Camera* eye = engine::Camera::main();
    if (!eye) return;
    const engine::Vector3 from = eye->transform().position();
    const float yaw = eye->transform().eulerAngles().y;
    for (int n = int(engine::FindObjectsOfType<AS_Bullet>().size()); n < wanted; ++n, ++fired) {
      const float turn = yaw + float((fired * 37) % 90) - 45.0f, climb = -1.0f - float(fired % 5);
      engine::Instantiate(scenes::BulletPrefab(), from, engine::Quaternion::Euler(climb, turn, 0));
    }
  };
  auto fireFor = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      topUp();
      game->Frame();
    }
  };
  fireFor(kSteadyFrames);
  std::vector<double> pairs, quiet;
  double firingStretch = 0, timed = 0;
  long long frames = 0, firingInStretch = 0;
  g_allocations = 0;
  for (auto _ : state) {
    topUp();
    g_counting = true;
    const auto t0 = Clock::now();
    FiringFrame(*game);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    g_counting = false;
    state.SetIterationTime(us * 1e-6);
    timed += us;
    firingStretch += us;
    ++frames;
    if (++firingInStretch < kStretchFrames) continue;
    // The pause and the stretch without bullets, then the fire again: none of it in the figure.
    for (int f = 0; f < kPauseFrames; ++f) game->Frame();
    if (!engine::FindObjectsOfType<AS_Bullet>().empty() || !engine::FindObjectsOfType<ImpactBurst>().empty()) {
      state.SkipWithError("bullets or strike effects outlived the pause");
      break;
    }
    // A hunt that has ended draws other frames: the pairs would no longer be like for like.
    if (GUI_Controller::gameover) {
      state.SkipWithError("the hunt ended");
      break;
    }
    const auto q0 = Clock::now();
    for (int f = 0; f < kStretchFrames; ++f) QuietFrame(*game);
    const double without = std::chrono::duration<double, std::micro>(Clock::now() - q0).count() / kStretchFrames;
    quiet.push_back(without);
    pairs.push_back(firingStretch / kStretchFrames - without);
    firingStretch = 0;
    firingInStretch = 0;
    fireFor(kSteadyFrames);
  }
  state.counters["pairs"] = double(pairs.size());
  state.counters["bullets_us"] = Quantile(pairs, 0.5);
  state.counters["bullets_us_p25"] = Quantile(pairs, 0.25);
  state.counters["bullets_us_p75"] = Quantile(pairs, 0.75);
  state.counters["frame_without_us"] = Quantile(quiet, 0.5);
  state.counters["allocs_per_frame"] = frames ? double(g_allocations.load()) / double(frames) : 0.0;
  state.counters["bullets_fired"] = fired;
  state.counters["pooled"] = double(game->pooledWaiting());
  game.reset();
  GUI_Controller::ResetStatics();
  DragonCounter::ResetStatics();
}
// Exactly N pairs when HUNTER_BENCH_PAIRS=N is set; otherwise as many as --benchmark_min_time buys.
const bool bulletFlightRegistered = [] {
  auto* b = benchmark::RegisterBenchmark("BM_BulletFlight", BM_BulletFlight)
                ->Arg(0)
                ->Arg(20)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
  if (const char* set = std::getenv("HUNTER_BENCH_PAIRS"); set && std::atoi(set) > 0)
    b->Iterations(benchmark::IterationCount(std::atoi(set)) * kStretchFrames);
  return true;
}();

// The rays a bullet casts, over a running hunt of Level1 from the player's view: its strike ray
// (all hits, 30 m: 20 ahead and a frame's flight behind), its look-ahead (nearest hit, 40 m) and
// a new bullet's first look-ahead (all hits, 1,700 m), fanned out as BM_BulletFlight fires them.
// `settled` is the share of the broadphase's objects in its settled tree.
void BM_LevelRays(benchmark::State& state) {
  auto game = MakeGame();
  if (!EnterHunt(*game, "Level1")) {
    state.SkipWithError("the hunt did not start");
    return;
  }
  const float length = float(state.range(0));
  const bool all = state.range(1) != 0;
  state.SetLabel(all ? "all hits" : "nearest");
  const engine::Camera* eye = engine::Camera::main();
  const engine::Vector3 from = eye->transform().position();
  const float yaw = eye->transform().eulerAngles().y;
  std::vector<engine::Vector3> directions;
  for (int i = 0; i < 90; ++i)
    directions.push_back(engine::Quaternion::Euler(-1.0f - float(i % 5), yaw + float((i * 37) % 90) - 45.0f, 0) *
                         engine::Vector3::forward());
  long long rays = 0, hits = 0;
  for (auto _ : state) {
    for (const engine::Vector3& d : directions) {
      if (all) {
        hits += (long long)engine::Physics::RaycastAll(from, d, length, AS_Bullet::kRayMask).size();
      } else {
        engine::RaycastHit hit;
        hits += engine::Physics::Raycast(from, d, hit, length, AS_Bullet::kRayMask) ? 1 : 0;
      }
    }
    rays += (long long)directions.size();
  }
  const auto& broadphase = engine::PhysicsWorld::Get().state().broadphase;
  const int moving = broadphase.m_sets[0].m_leaves, settled = broadphase.m_sets[1].m_leaves;
  state.counters["ns_per_ray"] = benchmark::Counter(double(rays) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["hits_per_ray"] = rays ? double(hits) / double(rays) : 0.0;
  state.counters["settled"] = moving + settled ? double(settled) / double(moving + settled) : 0.0;
  game.reset();
  GUI_Controller::ResetStatics();
  DragonCounter::ResetStatics();
}
BENCHMARK(BM_LevelRays)->Args({30, 1})->Args({40, 0})->Args({1700, 1})->Unit(benchmark::kMicrosecond);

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

// A herd on a hilly hunting ground: 24 animals walking their patrols and 6 rabbits running between
// their points, each grounded by a ray every frame; one whole headless frame with its physics step.
namespace {

void BuildHerdGround() {
  using namespace engine;
  GameObject& ground = GameObject::Create("Terrain");
  ground.transform().setPosition({-200, 0, -200});
  TerrainSettings ts;
  ts.seed = 7;
  ts.resolution = 129;
  ts.width = ts.length = 400;
  ts.hillHeight = 16;
  ts.hillScale = 110;
  auto& terrain = ground.AddComponent<Terrain>();
  terrain.Generate(ts);
  ground.AddComponent<TerrainCollider>();
  auto point = [&](Vector3 at, const char* tag = nullptr) {
    GameObject& p = GameObject::Create("point");
    if (tag) p.setTag(tag);
    p.transform().setPosition({at.x, terrain.SampleHeight(at), at.z});
    return &p.transform();
  };
  for (const char* tag : {"target1", "target2", "target3"}) point({0, 0, 0}, tag);
  GameObject::FindWithTag("target2")->transform().setPosition({60, terrain.SampleHeight({60, 0, 0}), 0});
  GameObject::FindWithTag("target3")->transform().setPosition({0, terrain.SampleHeight({0, 0, 60}), 60});
  const content::Species walkers[] = {content::Species::Stag, content::Species::Wolf, content::Species::Boar};
  for (int i = 0; i < 30; ++i) {
    const Vector3 at{float(i % 6) * 12 - 30, 0, float(i / 6) * 12 - 30};
    const std::string name = "animal" + std::to_string(i);
    if (i % 5 == 4) {
      scenes::HuntAnimal a = scenes::BuildHuntAnimal(content::Species::Rabbit, name, at, 0);
      auto& r = a.root->AddComponent<Rabbit_Controller>();
      r.Myself = &a.root->transform();
      r.Speed = 4;
      continue;
    }
    scenes::HuntAnimal a = scenes::BuildHuntAnimal(walkers[i % 3], name, at, float(i * 40));
    animals::PatrolWalker* w = nullptr;
    if (i % 3 == 0) w = &a.root->AddComponent<StagController_Walking>();
    if (i % 3 == 1) w = &a.root->AddComponent<Wolf_Controller_New>();
    if (i % 3 == 2) w = &a.root->AddComponent<BoarController_Walk>();
    w->myTransform = &a.root->transform();
    w->moveSpeed = 1.5f;
    // Long legs: the herd is walking far more than it pauses.
    w->starttarget = point(at + Vector3{0, 0, 40});
    w->target2 = point(at + Vector3{40, 0, 40});
    w->target3 = point(at + Vector3{40, 0, -40});
    w->target4 = point(at + Vector3{-40, 0, -40});
  }
}

void BM_HerdFrame(benchmark::State& state) {
  auto game = MakeGame();
  game->SetBuildList({{"Herd", BuildHerdGround}});
  game->LoadSceneNow("Herd");
  GUI_Controller::gameover = false;
  for (int f = 0; f < 120; ++f) game->Frame();
  long long frames = 0;
  g_allocations = 0;
  g_counting = true;
  for (auto _ : state) {
    game->Frame();
    ++frames;
  }
  g_counting = false;
  state.counters["allocs_per_frame"] = frames ? double(g_allocations.load()) / double(frames) : 0.0;
  game.reset();
  GUI_Controller::ResetStatics();
}

}  // namespace

BENCHMARK(BM_HerdFrame)->Unit(benchmark::kMicrosecond);
