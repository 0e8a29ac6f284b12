// The main menu in the real renderer: whole frames per second in a window at two screen sizes,
// and the CPU cost of turning one GUI frame into quads and handing them to OpenGL.
// Run under a display (xvfb-run for Mesa llvmpipe); without one these benchmarks say so and skip.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "GameWindow.h"

namespace {

struct MenuInWindow : benchsupport::GameWindow {
  MenuInWindow(int width, int height) : GameWindow(width, height) {
    if (!engine) return;
    engine->LoadSceneNow("Newmenu");
    // Past the slide-in: the menu as it stands.
    engine->RunFrames(240);
  }
};

void BM_MainMenuWindowFrame(benchmark::State& state) {
  MenuInWindow menu(int(state.range(0)), int(state.range(1)));
  if (!menu.engine) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  for (auto _ : state) menu.engine->Frame();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["quads"] = menu.window->quadsLastFrame();
  state.counters["draw_calls"] = menu.window->drawCallsLastFrame();
}

device::ScreenFrame MenuFrame(const MenuInWindow& menu) {
  device::ScreenFrame frame;
  frame.screenElements = &menu.engine->screenDrawList();
  frame.gui = &menu.engine->guiDrawList();
  return frame;
}

// Turning the menu's screen elements and GUI list into quads: our own share of a frame's CPU.
void BM_MainMenuGuiBuild(benchmark::State& state) {
  MenuInWindow menu(1024, 768);
  if (!menu.engine) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  const device::ScreenFrame frame = MenuFrame(menu);
  for (auto _ : state) menu.window->BuildScreens(frame);
  state.counters["quads"] = menu.window->quadsLastFrame();
}

// Building and submitting: the quads, their upload and one draw call per texture run, swapped
// every frame as in the game. CPU time is the main thread's; on llvmpipe it includes the driver's
// triangle setup, while the rasteriser's own threads and the wait for them are not in it.
void BM_MainMenuGuiSubmit(benchmark::State& state) {
  MenuInWindow menu(1024, 768);
  if (!menu.engine) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  const device::ScreenFrame frame = MenuFrame(menu);
  for (auto _ : state) {
    menu.window->DrawScreens(frame);
    state.PauseTiming();
    menu.window->FinishFrame();
    state.ResumeTiming();
  }
  state.counters["quads"] = menu.window->quadsLastFrame();
  state.counters["draw_calls"] = menu.window->drawCallsLastFrame();
}

bool DisplayNamed() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

// Registered only where a display could exist, so a run without one prints one line and moves on.
const bool registered = [] {
  if (!DisplayNamed()) {
    std::fprintf(stderr, "DeviceBench: no display; the window benchmarks are skipped (run under xvfb-run)\n");
    return false;
  }
  benchmark::RegisterBenchmark("BM_MainMenuWindowFrame", BM_MainMenuWindowFrame)
      ->Args({1024, 768})
      ->Args({1920, 1080})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("BM_MainMenuGuiBuild", BM_MainMenuGuiBuild)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_MainMenuGuiSubmit", BM_MainMenuGuiSubmit)->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
