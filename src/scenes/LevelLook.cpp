/*
 * Turns a mood into the scene's light, air and ground colours. One constant table per mood holds
 * the sky, fog, ambient and sun values; the sky material and the render settings are filled from
 * the same table, so they agree. Ground colours are kept apart, as overrides on a terrain
 * renderer. Applying a look overwrites the current render settings and creates a light, so it
 * belongs once in a scene's build.
 */
#include "scenes/LevelLook.h"

#include <memory>

#include "content/WorldTextures.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

using namespace engine;

namespace scenes {

namespace {

// The tables below fill this by position, so a field added or moved here has to be added or moved
// in each of them.
struct Look {
  Color skyTop, skyHorizon, skyGround;
  float stars, overcast, clouds;
  bool fog;
  Color fogColor;
  float fogDensity;
  Color ambient;
  Color sunColor;
  float sunIntensity;
  Vector3 sunEuler;  // the light shines along its forward vector
};

// Fog thin enough that a herd 150 m off is clear in the scope, thick enough to hide the rim.
const Look& LookOf(LevelMood mood) {
  static const Look kDay{{0.24f, 0.46f, 0.80f}, {0.70f, 0.82f, 0.93f}, {0.36f, 0.40f, 0.30f}, 0, 0, 0.42f,
                         true, {0.72f, 0.80f, 0.88f}, 0.0026f, kDayAmbient, {1.0f, 0.96f, 0.88f}, 1.05f, {42, 35, 0}};
  static const Look kDry{{0.30f, 0.50f, 0.78f}, {0.86f, 0.82f, 0.72f}, {0.45f, 0.40f, 0.28f}, 0, 0, 0.22f,
                         true, {0.86f, 0.80f, 0.68f}, 0.0024f, kDayAmbient, {1.0f, 0.92f, 0.78f}, 1.15f, {36, 210, 0}};
  // Moonlight: enough to make out shapes on the skyline; the goggles do the rest.
  static const Look kNight{{0.010f, 0.016f, 0.045f}, {0.05f, 0.07f, 0.13f}, {0.02f, 0.025f, 0.03f}, 1, 0, 0.3f,
                           false, {0.03f, 0.04f, 0.07f}, 0.006f, kNightAmbient, {0.52f, 0.60f, 0.86f}, 0.42f, {30, 300, 0}};
  static const Look kSnow{{0.60f, 0.66f, 0.74f}, {0.86f, 0.88f, 0.91f}, {0.80f, 0.82f, 0.85f}, 0, 0.75f, 0,
                          true, {0.84f, 0.86f, 0.90f}, 0.0055f, {0.70f, 0.72f, 0.77f, 1}, {0.92f, 0.94f, 1.0f}, 0.75f, {28, 150, 0}};
  switch (mood) {
    case LevelMood::Dry: return kDry;
    case LevelMood::Night: return kNight;
    case LevelMood::Snow: return kSnow;
    case LevelMood::Day: break;
  }
  // Day lands here, and so would a value outside the enum, so the returned reference is valid for
  // any mood.
  return kDay;
}

}  // namespace

MaterialPtr NewSkyMaterial(LevelMood mood) {
  const Look& look = LookOf(mood);
  auto sky = std::make_shared<Material>();
  // Dry shares the day name; its colours still come from its own table.
  sky->name = mood == LevelMood::Night ? "skyboxnight" : mood == LevelMood::Snow ? "skyboxsnow" : "skyboxday";
  sky->shader = ShaderKind::Skybox;
  sky->SetColor("_SkyTop", look.skyTop);
  sky->SetColor("_SkyHorizon", look.skyHorizon);
  sky->SetColor("_Ground", look.skyGround);
  sky->SetColor("_Tint", {0.5f, 0.5f, 0.5f, 1});  // mid grey: the sky as painted
  sky->SetFloat("_Stars", look.stars);
  sky->SetFloat("_Overcast", look.overcast);
  sky->SetFloat("_Clouds", look.clouds);
  sky->texture = &content::CloudTexture();
  return sky;
}

GameObject& ApplyLevelLook(LevelMood mood) {
  const Look& look = LookOf(mood);
  RenderSettings& rs = RenderSettings::current();
  rs.skybox = NewSkyMaterial(mood);
  rs.fog = look.fog;
  rs.fogColor = look.fogColor;
  rs.fogDensity = look.fogDensity;
  // This mode keeps exp(-(density * distance)^2) of a colour. At the day density of 0.0026, 150 m
  // keeps about 86 percent and 320 m about 50; snow at 0.0055 keeps about 51 percent at 150 m.
  rs.fogMode = FogMode::ExponentialSquared;
  rs.ambientLight = look.ambient;

  GameObject& sun = GameObject::Create("mainlight");
  sun.transform().setRotation(Quaternion::Euler(look.sunEuler));
  auto& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.color = look.sunColor;
  light.intensity = look.sunIntensity;
  light.shadows = true;
  return sun;
}

// Writes only what differs from the renderer's own values: day changes no colour, night leaves the
// rock, and snow leaves both grasses and the dirt. It therefore expects a fresh renderer, since
// colours from an earlier mood would stay.
void ColourGround(TerrainRenderer& ground, LevelMood mood) {
  ground.detail = &content::GroundDetailTexture();
  switch (mood) {
    case LevelMood::Day:
      break;
    case LevelMood::Dry:
      ground.grass = {0.50f, 0.47f, 0.24f, 1};
      ground.dryGrass = {0.66f, 0.58f, 0.34f, 1};
      ground.rock = {0.55f, 0.47f, 0.38f, 1};
      ground.dirt = {0.60f, 0.46f, 0.30f, 1};
      break;
    case LevelMood::Night:
      // Dew-dark grass and damp soil under the moon.
      ground.grass = {0.22f, 0.35f, 0.17f, 1};
      ground.dryGrass = {0.33f, 0.37f, 0.24f, 1};
      ground.dirt = {0.27f, 0.24f, 0.20f, 1};
      break;
    case LevelMood::Snow:
      ground.snowCovered = true;
      ground.rockSlopeDegrees = 38;
      ground.rock = {0.36f, 0.36f, 0.37f, 1};
      break;
  }
}

}  // namespace scenes
