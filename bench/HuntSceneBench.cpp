// Every hunt scene in the real renderer at 1024x768, its heaviest level in play: whole frames of
// the heaviest view from the player's stand (of eight directions, the one with the most triangles
// drawn), with the frames per second, draw calls and triangles per frame beside the time, and the
// main thread's milliseconds per phase. Run under a display (xvfb-run for Mesa llvmpipe); without
// one these benchmarks say so and are not registered.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameWindow.h"
#include "HuntEntry.h"
#include "level/FPSController.h"

namespace {

struct HuntInWindow : benchsupport::GameWindow {
  float yaw = 0;
  bool started = false;

  explicit HuntInWindow(const char* scene) {
    if (!engine) return;
    benchsupport::PrepareGame();
    if (const benchsupport::HeaviestLevel* level = benchsupport::HeaviestLevelOf(scene)) benchsupport::ChooseLevel(*level);
    engine->LoadSceneNow(scene);
    started = PressStart();
    engine->RunFrames(30);
    FPSController* view = engine->FindObjectOfType<FPSController>();
    if (!view) return;
    // The heaviest of eight directions: the one that draws the most triangles.
    long most = -1;
    float turned = view->rotationX;
    for (int i = 0; i < 8; ++i) {
      view->rotationX = view->rotationXtemp = turned + 45.0f * float(i);
      engine->RunFrames(12);
      if (window->worldStats().triangles > most) most = window->worldStats().triangles, yaw = view->rotationX;
    }
    view->rotationX = view->rotationXtemp = yaw;
    engine->RunFrames(12);
  }
  ~HuntInWindow() {
    engine.reset();
    benchsupport::ResetHuntStatics();
  }

  // The briefing's start button pressed as a player does; the hunt goes live half a second later.
  bool PressStart() {
    engine->RunFrames(5);
    const engine::DrawCommand* start = benchsupport::StartButton(engine->guiDrawList());
    if (!start) return false;
    const engine::Vector2 at{start->rect.x + start->rect.width / 2, start->rect.y + start->rect.height / 2};
    window->PushMouseButton(at, true);
    engine->Frame();
    window->PushMouseButton(at, false);
    engine->RunFrames(40);
    return !GUI_Controller::gameover;
  }
};

void BM_HuntSceneFrame(benchmark::State& state, const char* scene) {
  HuntInWindow hunt(scene);
  if (!hunt.engine) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  if (!hunt.started) {
    state.SkipWithError("the hunt did not start");
    return;
  }
  benchsupport::RunFramesTimed(state, *hunt.engine, *hunt.window);
  // A hunt that ended while timed (the player killed) shows its closing screen: the figures are not a hunt's.
  if (GUI_Controller::gameover) state.SkipWithError("the hunt ended while timed");
  const device::WorldStats& stats = hunt.window->worldStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = double(stats.triangles);
  state.counters["instances"] = stats.instances;
  state.counters["blobs"] = stats.shadows;
  state.counters["shadow_casters"] = stats.shadowCasters;
  state.counters["shadow_triangles"] = double(stats.shadowTriangles);
  state.counters["shadow_kept"] = stats.shadowKept;
  state.counters["yaw"] = hunt.yaw;
}

bool DisplayNamed() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

const bool registered = [] {
  if (!DisplayNamed()) {
    std::fprintf(stderr, "HuntSceneBench: no display; the hunt scene benchmarks are skipped (run under xvfb-run)\n");
    return false;
  }
  for (const char* scene : benchsupport::kHuntScenes)
    benchmark::RegisterBenchmark((std::string("BM_HuntSceneFrame/") + scene).c_str(), BM_HuntSceneFrame, scene)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(benchsupport::FrameBenchSeconds(2.0));
  return true;
}();

}  // namespace
