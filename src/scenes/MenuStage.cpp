/*
 * Turns a StageLook into the current render settings and one directional light.
 */
#include "scenes/MenuStage.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

using namespace engine;

namespace scenes {

void BuildMenuStage(const StageLook& look) {
  // The settings are changed in place. Fog, ambient light and skybox are each written on every
  // call, so none of the three carries over from an earlier scene.
  RenderSettings& rs = RenderSettings::current();
  rs.fog = false;
  rs.ambientLight = look.ambient;
  auto sky = std::make_shared<Material>();
  sky->name = "menusky";
  sky->shader = ShaderKind::Skybox;
  sky->SetColor("_SkyTop", look.skyTop);
  sky->SetColor("_SkyHorizon", look.skyHorizon);
  sky->SetColor("_Ground", look.ground);
  sky->SetColor("_Tint", {0.5f, 0.5f, 0.5f, 1});  // as painted
  sky->SetFloat("_Stars", 0);
  // The settings share ownership of the material, which keeps it alive after this function
  // returns.
  rs.skybox = sky;

  GameObject& sun = GameObject::Create("mainlight");
  sun.transform().setEulerAngles(look.sunEuler);
  auto& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.color = {1.0f, 0.96f, 0.88f, 1};
  light.intensity = look.sunIntensity;
}

}  // namespace scenes
