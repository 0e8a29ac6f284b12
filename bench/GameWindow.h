// The whole game in a real 1024x768 window for the rendering benchmarks: the window device (frame
// rate unbounded), an in-memory store and the game installed. Empty when no window opens.
#pragma once

#include <memory>

#include "device/WindowDevice.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"
#include "scenes/BuildList.h"

namespace benchsupport {

struct GameWindow {
  std::unique_ptr<engine::Engine> engine;
  device::WindowDevice* window = nullptr;

  GameWindow() {
    engine::Log::Init();
    engine::Log::SetEcho(false);
    auto device = device::WindowDevice::Open({1024, 768, false, false});
    if (!device) return;
    device->setTargetFrameRate(0);  // as fast as it goes
    window = device.get();
    engine::EngineOptions options;
    options.headless = false;
    engine = std::make_unique<engine::Engine>(std::move(device), engine::PrefsDatabase::OpenInMemory(), options);
    scenes::InstallGame(*engine);
  }
};

}  // namespace benchsupport
