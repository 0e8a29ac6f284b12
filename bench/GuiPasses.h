// The GUI passes of a frame without pointer events (layout, repaint), as the engine runs them: the
// work a screen repeats on every frame.
#pragma once

#include "platform/Engine.h"
#include "platform/core/GameObject.h"

namespace bench {

inline void RunGuiPasses(engine::Engine& engine) {
  engine::GuiContext& gui = engine.gui();
  gui.BeginFrame();
  for (engine::EventType type : {engine::EventType::Layout, engine::EventType::Repaint}) {
    gui.BeginPass(type, {-1, -1});
    for (const auto& obj : engine.objects())
      for (const auto& c : obj->components())
        if (c->isActiveAndEnabled()) c->OnGUI();
    gui.EndPass();
  }
}

}  // namespace bench
