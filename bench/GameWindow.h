// The whole game in a real window (1024x768 unless told) for the rendering benchmarks: the window device (frame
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

}  // namespace benchsupport
