#include "platform/Engine.h"

#include "platform/ads/AdNetwork.h"
#include "platform/gui/GuiSystem.h"
#include "platform/net/UrlOpener.h"
#include "platform/store/StoreSystem.h"

namespace engine {

// The modules that take part in every frame are registered here, in the order they run a stage
// (the GUI before the ad overlay drawn over it); physics, animation, ads and web requests join
// on first use.
Engine::Engine(std::unique_ptr<Device> device, std::unique_ptr<PrefsDatabase> prefs, EngineOptions options)
    : FrameLoop(std::move(device), options),
      gui_(Install<GuiSystem>()),
      look_(Install<SceneLook>()),
      audio_(Install<AudioBus>()),
      store_(Install<StoreSystem>(std::move(prefs))) {
  SetAddressOpener([](std::string_view url) { SpawnUrlOpener(url); });
}

Engine& Engine::current() { return Of(FrameLoop::current()); }

GuiContext& Engine::gui() { return gui_.context(); }
const DrawList& Engine::guiDrawList() const { return gui_.drawList(); }
const DrawList& Engine::screenDrawList() const { return gui_.screenDrawList(); }
PrefsDatabase& Engine::prefs() { return store_.database(); }

const DrawList& Engine::overlayDrawList() {
  static const DrawList none;
  auto* ads = findSystem<AdNetwork>();
  return ads ? ads->overlay() : none;
}

}  // namespace engine
