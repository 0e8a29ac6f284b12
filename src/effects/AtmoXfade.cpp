#include "effects/AtmoXfade.h"

#include "platform/physics/Collider.h"
#include "platform/render/RenderSettings.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

constexpr const char* kTint = "_Tint";

// Slow at first, quick at the end: b * s + a * (1 - s) with s = -2t^3 + 3t^2.
float SmoothStep(float a, float b, float t) {
  t = Mathf::Clamp01(t);
  const float s = -2 * t * t * t + 3 * t * t;
  return b * s + a * (1 - s);
}

bool IsPlayer(const Collider& other) { return other.material && other.material->name == "Player"; }

}  // namespace

void AtmoXfade::Start() {
  if (skyMat) skyMat->SetColor(kTint, skyBright);
  if (Light* light = dirLight.get()) light->color = lightBright;
  RenderSettings& rs = RenderSettings::current();
  rs.fog = useRenderFog;
  if (useRenderFog) rs.fogColor = fogBright;
  curIntensity_ = maxLightIntensity;
}

void AtmoXfade::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other)) return;
  fadeState = FadeState::FadeDark;
  StartCoroutine(Fade({FadeState::FadeDark, skyDark, lightDark, minLightIntensity, fogDark, maxFog}));
}

void AtmoXfade::OnTriggerExit(Collider& other) {
  if (!IsPlayer(other)) return;
  fadeState = FadeState::FadeBright;
  StartCoroutine(Fade({FadeState::FadeBright, skyBright, lightBright, maxLightIntensity, fogBright, minFog}));
}

bool AtmoXfade::Finished(const Targets& to) const {
  // A fade the other way has started, or the light has got where this one goes.
  if (fadeState != to.state) return true;
  return to.state == FadeState::FadeDark ? curIntensity_ <= minLightIntensity : curIntensity_ >= maxLightIntensity;
}

Routine AtmoXfade::Fade(Targets to) {
  if (!skyMat || !dirLight) co_return;
  float t = 0.00001f;
  while (!Finished(to)) {
    Light* light = dirLight.get();
    if (!light) co_return;
    // Each step starts from where the sky stands now, so the change speeds up as t grows.
    skyMat->SetColor(kTint, Color::Lerp(skyMat->GetColor(kTint), to.sky, t));
    light->color = Color::Lerp(light->color, to.light, t);
    curIntensity_ = light->intensity;
    light->intensity = SmoothStep(curIntensity_, to.intensity, t);
    if (useRenderFog) {
      RenderSettings& rs = RenderSettings::current();
      rs.fogColor = Color::Lerp(rs.fogColor, to.fog, t);
      rs.fogDensity = SmoothStep(rs.fogDensity, to.fogDensity, t);
    }
    // While the game is paused the fade stands still with everything else.
    do {
      co_await nextFrame();
    } while (Time::deltaTime() <= 0 && fadeState == to.state);
    t += Time::deltaTime() / fadeTime;
  }
}
