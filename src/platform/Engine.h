// The whole engine: the frame loop with every module plugged in, as the game, its tests and the
// device run it. Components reach the parts through the modules' own facades.
#pragma once

#include <memory>

#include "platform/audio/Audio.h"
#include "platform/core/FrameLoop.h"
#include "platform/gui/Gui.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/PrefsDatabase.h"

namespace engine {

class GuiSystem;
class StoreSystem;

class Engine final : public FrameLoop {
 public:
  // Without a store of its own the engine keeps one in memory.
  explicit Engine(std::unique_ptr<Device> device = nullptr, std::unique_ptr<PrefsDatabase> prefs = nullptr,
                  EngineOptions options = {});

  // The running engine (one per process at a time).
  static Engine& current();
  // Every frame loop that runs is an engine.
  static Engine& Of(FrameLoop& loop) { return static_cast<Engine&>(loop); }

  GuiContext& gui();
  const DrawList& guiDrawList() const;
  const DrawList& screenDrawList() const;
  // Drawn over the GUI: the test advertisement page while an ad is up.
  const DrawList& overlayDrawList();
  AudioBus& audio() { return audio_; }
  RenderSettings& renderSettings() { return look_.settings; }
  PrefsDatabase& prefs();

 private:
  GuiSystem& gui_;
  SceneLook& look_;
  AudioBus& audio_;
  StoreSystem& store_;
};

}  // namespace engine
