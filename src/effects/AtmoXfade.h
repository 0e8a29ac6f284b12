// A dark zone: while the player stands inside its trigger the sky, the sun and the fog darken over
// `fadeTime` seconds, and brighten again when he leaves. Only a collider whose surface is named
// "Player" counts.
// Hooks: Start, OnTriggerEnter, OnTriggerExit; the fades are per-frame routines.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/core/Math.h"

enum class FadeState { FadeDark = 0, FadeBright = 1 };

class AtmoXfade : public engine::Component {
 public:
  engine::MaterialPtr skyMat;  // its "_Tint" is faded
  engine::Color skyBright{0.5f, 0.5f, 0.5f, 1};
  engine::Color skyDark = engine::Color::black();
  engine::Ref<engine::Light> dirLight;
  engine::Color lightBright{0.5f, 0.5f, 0.5f, 1};
  engine::Color lightDark = engine::Color::black();
  float minLightIntensity = 0.2f;
  float maxLightIntensity = 0.85f;
  bool useRenderFog = true;
  engine::Color fogBright{0.5f, 0.5f, 0.5f, 1};
  engine::Color fogDark = engine::Color::black();
  float minFog = 0.004f;
  float maxFog = 0.02f;
  FadeState fadeState = FadeState::FadeBright;
  float fadeTime = 80;

  float curIntensity() const { return curIntensity_; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  struct Targets {
    FadeState state;
    engine::Color sky, light;
    float intensity;
    engine::Color fog;
    float fogDensity;
  };
  engine::Routine Fade(Targets to);
  bool Finished(const Targets& to) const;

  float curIntensity_ = 0;  // light intensity as last read
};
