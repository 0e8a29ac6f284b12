/*
 * Builds the action camera's object tree: the camera, listener, AS_ActionCamera and key aid share
 * one object, while the presets sit on a child of it. The presets are handed over as pointers in a
 * fixed order, and the AS_ActionCamera is returned for the caller to drive.
 */
#include "scenes/ActionCameraRig.h"

#include "level/ActionPresets.h"
#include "level/HowTo.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "scenes/PlayerRig.h"

using namespace engine;

namespace scenes {

AS_ActionCamera& BuildActionCamera() {
  GameObject& obj = GameObject::Create("ActionCamera");
  auto& camera = obj.AddComponent<Camera>();
  camera.fieldOfView = 45;
  camera.nearClipPlane = 0.05f;
  camera.farClipPlane = 1200;
  // Above the view and the rifle cameras, though while it draws they are off.
  camera.depth = 2;
  // Clears the single bit of kRifleLayer and keeps the others; for layer 3 the mask would be ~8.
  camera.cullingMask = ~(1u << kRifleLayer);
  camera.setEnabled(false);
  obj.AddComponent<AudioListener>().setEnabled(false);

  auto& action = obj.AddComponent<AS_ActionCamera>();
  GameObject& presets = GameObject::Create("ActionPresets", &obj.transform());
  action.ActionPresets = {&presets.AddComponent<AP_BulletFollowPreset>(), &presets.AddComponent<AP_FastHit>(),
                          &presets.AddComponent<AP_HitSlowPreset>(), &presets.AddComponent<AP_SlowHitPreset>()};
  obj.AddComponent<HowTo>();
  return action;
}

}  // namespace scenes
