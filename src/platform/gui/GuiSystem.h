// The GUI's part of the frame: screen-space elements (their pointer events before Update, their
// draw list) and the immediate-mode passes of every OnGUI after the world is rendered.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/gui/Gui.h"
#include "platform/render/DrawList.h"

namespace engine {

class ScreenTexture;

class GuiSystem final : public EngineSystem {
 public:
  // The running engine's GUI.
  static GuiSystem& current();

  GuiContext& context() { return gui_; }
  const DrawList& drawList() const { return gui_.drawList(); }
  // Screen elements by depth, drawn under the GUI.
  const DrawList& screenDrawList() const { return screenDrawList_; }

  void ComponentAdded(Component& c) override;
  void ComponentRemoved(Component& c) override;
  void PointerStage(FrameLoop& loop) override;
  void GuiStage(FrameLoop& loop) override;
  void SceneCleared(FrameLoop&) override;

 private:
  void BuildScreenDrawList(ScreenSize screen);
  void RunPasses(FrameLoop& loop);

  GuiContext gui_;
  std::vector<ScreenTexture*> screenTextures_;
  std::vector<std::pair<float, ScreenTexture*>> screenOrder_;  // reused every frame: no allocation
  DrawList screenDrawList_;
  std::uint64_t hoveredElement_ = 0;
};

}  // namespace engine
