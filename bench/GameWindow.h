// The whole game in a real window (1024x768 unless told) for the rendering benchmarks: the window device (frame
// rate unbounded), an in-memory store and the game installed. Empty when no window opens.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "device/WindowDevice.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"
#include "scenes/BuildList.h"

namespace benchsupport {

struct GameWindow {
  std::unique_ptr<engine::Engine> engine;
  device::WindowDevice* window = nullptr;

  explicit GameWindow(int width = 1024, int height = 768) {
    engine::Log::Init();
    engine::Log::SetEcho(false);
    auto device = device::WindowDevice::Open({width, height, false, false});
    if (!device) return;
    device->setTargetFrameRate(0);  // as fast as it goes
    window = device.get();
    engine::EngineOptions options;
    options.headless = false;
    engine = std::make_unique<engine::Engine>(std::move(device), engine::PrefsDatabase::OpenInMemory(), options);
    scenes::InstallGame(*engine);
  }
};

// Whole frames, with the main thread's real milliseconds per frame in each phase as counters.
// The spread of the frames' work (all but the wait for the deadline): the median, the slowest
// twentieth and the slowest frame, where a few slow frames hide behind a mean under 16.7 ms.
inline void RunFramesTimed(benchmark::State& state, engine::Engine& engine, const device::WindowDevice& window) {
  device::FramePhases sum;
  std::vector<double> work;
  work.reserve(4096);
  for (auto _ : state) {
    engine.Frame();
    const device::FramePhases& p = window.lastFramePhases();
    sum.update += p.update, sum.world += p.world, sum.gui += p.gui;
    sum.screens += p.screens, sum.swap += p.swap, sum.pace += p.pace;
    work.push_back(p.update + p.world + p.gui + p.screens + p.swap);
  }
  if (!work.empty()) {
    std::sort(work.begin(), work.end());
    auto at = [&work](double q) { return work[std::min(work.size() - 1, std::size_t(q * double(work.size())))]; };
    state.counters["ms_work_p50"] = at(0.5);
    state.counters["ms_work_p95"] = at(0.95);
    state.counters["ms_work_max"] = work.back();
  }
  const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["ms_update"] = sum.update / n;
  state.counters["ms_world"] = sum.world / n;
  state.counters["ms_gui"] = sum.gui / n;
  state.counters["ms_screens"] = sum.screens / n;
  state.counters["ms_swap"] = sum.swap / n;
  state.counters["ms_pace"] = sum.pace / n;
}

// Seconds of frames for a figure: HUNTER_BENCH_MIN_TIME when set (longer runs for a profiler),
// one frame in CI's smoke run (scripts/bench-smoke), else `seconds`.
inline double FrameBenchSeconds(double seconds) {
  if (std::getenv("HUNTER_BENCH_SMOKE")) return 1e-9;
  if (const char* set = std::getenv("HUNTER_BENCH_MIN_TIME"); set && std::atof(set) > 0) return std::atof(set);
  return seconds;
}

}  // namespace benchsupport
