// Every hunt scene in the real renderer at 1024x768: whole frames of the heaviest view from the
// player's stand (of eight directions, the one with the most triangles drawn), with the frames per
// second, draw calls and triangles per frame beside the time. Run under a display (xvfb-run for
// Mesa llvmpipe); without one these benchmarks say so and are not registered.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameWindow.h"
#include "level/FPSController.h"

namespace {

constexpr std::array<const char*, 8> kHuntScenes{"Level1", "Level2", "Level3", "Level4",
                                                 "Level5", "Level6", "Level8", "Level9"};

struct HuntInWindow : benchsupport::GameWindow {
  float yaw = 0;

  explicit HuntInWindow(const char* scene) {
    if (!engine) return;
    engine->LoadSceneNow(scene);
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
};

void BM_HuntSceneFrame(benchmark::State& state, const char* scene) {
  HuntInWindow hunt(scene);
  if (!hunt.engine) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  benchsupport::RunFramesTimed(state, *hunt.engine, *hunt.window);
  const device::WorldStats& stats = hunt.window->worldStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = double(stats.triangles);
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
  for (const char* scene : kHuntScenes)
    benchmark::RegisterBenchmark((std::string("BM_HuntSceneFrame/") + scene).c_str(), BM_HuntSceneFrame, scene)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(benchsupport::FrameBenchSeconds(2.0));
  return true;
}();

}  // namespace
