// The player's health in a level, worn down by the charging predators: full on the level's first
// frame, and the mission fails on every frame it stands at or below 0. The HUD shows it as text.
// Hooks: Start, Update.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

class PlayerHealth : public engine::Component {
 public:
  static float playerhealth;  // 100 when full

  float originalWidth = 1024;
  float originalHeight = 768;
  engine::Vector3 scale;
  const engine::Texture* healthbg = nullptr;       // scene; not drawn here
  const engine::Texture* healthtexture = nullptr;  // scene; not drawn here
  float healthbarsize = 0;

  void Start() override;
  void Update() override;

  static void ResetStatics();
  static void RegisterStatics();
};
