// A plain crosshair drawn at its own size in the middle of the real screen.
// Hooks: OnGUI.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Texture.h"

class Crosshair : public engine::Component {
 public:
  const engine::Texture* CrosshairImg = nullptr;  // scene

  void OnGUI() override;
};

// The crosshair at its own pixel size, centred on the real screen, a little see-through.
void DrawCentredCrosshair(const engine::Texture& image);
