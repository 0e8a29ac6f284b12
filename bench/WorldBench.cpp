// The showcase in the real renderer at 1024x768: whole frames with a herd of 8 and of 40 animated
// animals (with and without the night-vision goggles), and the world pass alone, with its draw
// calls per frame. Run under a display (xvfb-run for Mesa llvmpipe); without one these
// benchmarks say so and are not registered.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "GameWindow.h"
#include "scenes/ShowcaseScene.h"

namespace {

struct ShowcaseInWindow : benchsupport::GameWindow {
  ShowcaseInWindow(int animals, bool goggles) {
    if (!engine) return;
    scenes::Showcase::ResetStatics();
    scenes::Showcase::animals = animals;
    scenes::Showcase::nightVision = goggles;
    engine->LoadSceneNow("Showcase");
    // Past the first frames' uploads: the scene as it stands.
    engine->RunFrames(20);
  }
  ~ShowcaseInWindow() {
    engine.reset();
    scenes::Showcase::ResetStatics();
  }
};

// Whole frames: the herd's animation, the world pass, the (empty) screens, the swap.
void BM_ShowcaseFrame(benchmark::State& state) {
  ShowcaseInWindow showcase(int(state.range(0)), state.range(1) != 0);
  if (!showcase.engine) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  benchsupport::RunFramesTimed(state, *showcase.engine, *showcase.window);
  state.counters["draw_calls"] = showcase.window->worldDrawCalls();
  state.counters["triangles"] = double(showcase.window->worldStats().triangles);
  state.counters["shadow_casters"] = showcase.window->worldStats().shadowCasters;
  state.counters["shadow_triangles"] = double(showcase.window->worldStats().shadowTriangles);
  state.counters["shadow_kept"] = showcase.window->worldStats().shadowKept;
}

// The world pass alone with the swap that waits for llvmpipe's threads to finish it: no animation,
// no GUI passes.
void BM_ShowcaseWorldPass(benchmark::State& state) {
  ShowcaseInWindow showcase(int(state.range(0)), false);
  if (!showcase.engine) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  for (auto _ : state) {
    showcase.window->RenderWorld(*showcase.engine);
    showcase.window->FinishFrame();
  }
  state.counters["draw_calls"] = showcase.window->worldDrawCalls();
}

bool DisplayNamed() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

const bool registered = [] {
  if (!DisplayNamed()) {
    std::fprintf(stderr, "WorldBench: no display; the showcase benchmarks are skipped (run under xvfb-run)\n");
    return false;
  }
  benchmark::RegisterBenchmark("BM_ShowcaseFrame", BM_ShowcaseFrame)
      ->ArgNames({"animals", "goggles"})
      ->Args({8, 0})
      ->Args({40, 0})
      ->Args({40, 1})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("BM_ShowcaseWorldPass", BM_ShowcaseWorldPass)
      ->ArgNames({"animals"})
      ->Arg(40)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  return true;
}();

}  // namespace
