// The menu screens headless: each menu scene's load with its first frame, and one GUI frame of each
// screen once it is up, on the build's baked pictures as the game runs them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "GuiPasses.h"
#include "ads/ConfigEndpoint.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "content/BakedAssets.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/store/PrefsStore.h"
#include "scenes/BuildList.h"

namespace {

const char* const kMenuScenes[] = {"Newmenu", "AnimalSelection", "LevelSelection", "CareerSelection", "GunSelection",
                                   "QuickLevels"};

std::unique_ptr<engine::Engine> MenuGame() {
  engine::Log::SetEcho(false);
  ads::SetConfigUrl("http://127.0.0.1:9/ads");
  content::BakedAssets::Get().Use(HUNTER_ASSET_DIR);
  auto game = std::make_unique<engine::Engine>(std::make_unique<engine::NullDevice>(engine::ScreenSize{1024, 768}),
                                               engine::PrefsDatabase::OpenInMemory());
  scenes::InstallGame(*game);
  // A player part way through: some levels open, some missions listed, a rifle bought.
  engine::PrefsStore::SetInt("Earnings", 12500);
  engine::PrefsStore::SetInt("LastLevel", 9);
  engine::PrefsStore::SetInt("StagLevelCompleted", 5);
  engine::PrefsStore::SetInt("Gun3", 1);
  return game;
}

// A scene load with its first frame, once its pictures are in this process; `first_ms` is the
// process's first load of the scene, entered from the main menu after a player's glance at it
// (1.5 s, while the workers decode the next screens' pictures).
void BM_MenuSceneLoad(benchmark::State& state) {
  const char* scene = kMenuScenes[state.range(0)];
  state.SetLabel(scene);
  auto game = MenuGame();
  game->LoadSceneNow("Newmenu");
  game->RunFrames(90);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  static std::map<std::string, double> firstLoads;
  const auto t0 = std::chrono::steady_clock::now();
  game->LoadSceneNow(scene);
  game->Frame();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  const double first = firstLoads.emplace(scene, ms).first->second;
  for (auto _ : state) {
    game->LoadSceneNow(scene);
    game->Frame();
  }
  state.counters["first_ms"] = first;
  game.reset();
  GoogleMobileAdsDemoScript::ResetStatics();
}
BENCHMARK(BM_MenuSceneLoad)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The GUI passes of one frame of the screen, a second after it came up.
void BM_MenuGuiFrame(benchmark::State& state) {
  const char* scene = kMenuScenes[state.range(0)];
  state.SetLabel(scene);
  auto game = MenuGame();
  game->LoadSceneNow(scene);
  game->RunFrames(60);
  for (auto _ : state) bench::RunGuiPasses(*game);
  state.counters["draw_commands"] = double(game->guiDrawList().size());
  game.reset();
  GoogleMobileAdsDemoScript::ResetStatics();
}
BENCHMARK(BM_MenuGuiFrame)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
