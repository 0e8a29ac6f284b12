// What the engine's frame costs headless: the per-component price of the frame loop, and the main
// menu's GUI passes (the work every menu screen repeats on every frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "GuiPasses.h"
#include "ads/ConfigEndpoint.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"
#include "scenes/BuildList.h"

namespace {

constexpr int kComponents = 10000;

// The least a component can do each frame.
class Ticker : public engine::Component {
 public:
  void Update() override { ++ticks; }
  long long ticks = 0;
};

std::unique_ptr<engine::Engine> HeadlessEngine() {
  engine::Log::Init();
  engine::Log::SetEcho(false);
  return std::make_unique<engine::Engine>(std::make_unique<engine::NullDevice>(engine::ScreenSize{1024, 768}),
                                          engine::PrefsDatabase::OpenInMemory());
}

void BM_FrameLoop10kComponents(benchmark::State& state) {
  auto engine = HeadlessEngine();
  engine->SetBuildList({{"Tickers", [] {
                           for (int i = 0; i < kComponents; ++i)
                             engine::GameObject::Create("Ticker").AddComponent<Ticker>();
                         }}});
  engine->LoadSceneNow("Tickers");
  engine->Frame();  // every Start has run
  for (auto _ : state) engine->Frame();
  // Seconds per component per frame (shown as ns).
  state.counters["per_component"] =
      benchmark::Counter(kComponents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(engine->FindObjectOfType<Ticker>()->ticks);
}
BENCHMARK(BM_FrameLoop10kComponents)->Unit(benchmark::kMicrosecond);

// The main menu after its slide-in, with no network behind the ad configuration.
std::unique_ptr<engine::Engine> MainMenu() {
  ads::SetConfigUrl("http://127.0.0.1:9/ads");
  auto engine = HeadlessEngine();
  scenes::InstallGame(*engine);
  engine->LoadSceneNow("Newmenu");
  engine->RunFrames(240);
  return engine;
}

void BM_MainMenuGuiFrame(benchmark::State& state) {
  auto engine = MainMenu();
  for (auto _ : state) bench::RunGuiPasses(*engine);
  state.counters["draw_commands"] = double(engine->guiDrawList().size());
}
BENCHMARK(BM_MainMenuGuiFrame)->Unit(benchmark::kMicrosecond);

// The whole headless frame of the menu, for scale: updates, routines, pointer events, GUI, store flush.
void BM_MainMenuHeadlessFrame(benchmark::State& state) {
  auto engine = MainMenu();
  for (auto _ : state) engine->Frame();
}
BENCHMARK(BM_MainMenuHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
