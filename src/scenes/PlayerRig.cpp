/*
 * Assembles the player object with its motor, two stacked cameras, one rifle per table row, the
 * gun handler and the fire controls. The cameras come first because every Gun and the
 * FPSController are given pointers to them. The rifles hang under the player, and their layer
 * decides which of the two cameras draws them. BuildRifle turns one row of the rifle table into a
 * finished Gun, and BuildPlayerRig gathers these in table order and returns pointers to the main
 * pieces.
 */
#include "scenes/PlayerRig.h"

#include <string>

#include "content/ControlsSkin.h"
#include "content/RifleModels.h"
#include "content/Sounds.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/gui/ScreenTexture.h"
#include "scenes/RifleTable.h"
#include "scenes/ScreenPlacement.h"
#include "scenes/ShellCase.h"

using namespace engine;

namespace scenes {

namespace {

// Where the rifle rests in the player's space, seen from the settled view camera.
constexpr Vector3 kRifleRest{0.16f, kCameraRestHeight + 0.3f - 0.2f, 0.34f};
// The fire element under the fire button, a little larger than the button for the thumb.
constexpr Rect kFirePad{863, 577, 160, 180};

// A clip's speed so that it lasts `seconds`.
void PlayFor(Animation& anim, std::string_view clip, float seconds) {
  // Speed is the clip's length over the wanted time: a 1 s clip that must last 0.8 s runs at 1.25.
  // A missing clip or a time of zero or less leaves the speed alone, which also avoids dividing by
  // zero.
  if (AnimationState* state = anim.state(clip); state && seconds > 0) state->speed = state->length() / seconds;
}

void SetLayerRecursive(GameObject& obj, int layer) {
  obj.setLayer(layer);
  for (Transform* child : obj.transform().children()) SetLayerRecursive(child->gameObject(), layer);
}

// Creates one rifle under the player from its table row. The model must be built before the layer
// is set and the clips are paced, since both work on what the model brings.
Gun& BuildRifle(GameObject& player, const RifleFigures& figures, Camera& viewCamera) {
  GameObject& rifle = GameObject::Create("Rifle" + std::to_string(figures.number), &player.transform());
  rifle.transform().setLocalPosition(kRifleRest);
  const content::RifleModel model = content::BuildRifle(rifle, figures.number);
  SetLayerRecursive(rifle, kRifleLayer);
  // The motions play at the pace of this rifle's table row.
  Animation& anim = *model.animation;
  PlayFor(anim, "Shoot", figures.shootSeconds);
  PlayFor(anim, "Bolt", figures.boltSeconds);
  PlayFor(anim, "Reload", figures.reloadSeconds);

  rifle.AddComponent<AudioSource>();
  auto& gun = rifle.AddComponent<Gun>();
  gun.NormalCamera = &viewCamera;
  gun.Shell = ShellCasePrefab();
  gun.ShellSpawn = model.shellSpawn;
  gun.FireRate = figures.fireRate;
  gun.CooldownTime = figures.cooldownTime;
  gun.KickPower = figures.kickPower;
  // One field of view per scope step, worked out from the default unzoomed view, the same constant
  // the view camera is given.
  gun.ZoomFOVLists = ZoomFieldsOfView(figures);
  gun.ClipSize = figures.clipSize;
  // The magazine starts full.
  gun.Clip = figures.clipSize;
  gun.MouseSensitive = figures.mouseSensitive;
  gun.CrosshairImg = &content::ControlsSkin::Texture("crosshair");
  gun.CrosshairZoom = &content::ControlsSkin::Texture("CrosshairZoom");
  gun.SoundGunFire = &content::Sound(figures.fireSound);
  gun.SoundBoltStart = &content::Sound("rifle_boltstart");
  gun.SoundBoltEnd = &content::Sound("rifle_boltend");
  gun.SoundReloadStart = &content::Sound("rifle_reloadstart");
  gun.SoundReloadEnd = &content::Sound("rifle_reloadend");
  gun.Button_Audio = &content::Sound("rifle_dryclick");
  return gun;
}

}  // namespace

// The returned pointers refer to objects of the scene and own nothing, so they are good only while
// those objects live.
PlayerRig BuildPlayerRig(Vector3 position, float yawDegrees) {
  namespace skin = content::ControlsSkin;
  PlayerRig rig;
  GameObject& player = GameObject::Create("Player");
  player.setTag("Player");
  player.transform().setPosition(position);
  player.transform().setRotation(Quaternion::Euler(0, yawDegrees, 0));
  rig.player = &player;

  auto& motor = player.AddComponent<CharacterMotor>();
  motor.pivotHeight = kPlayerPivotHeight;

  GameObject& viewObject = GameObject::Create("Main Camera", &player.transform());
  viewObject.setTag("MainCamera");
  viewObject.transform().setLocalPosition({0, kCameraRestHeight, 0});
  auto& viewCamera = viewObject.AddComponent<Camera>();
  viewCamera.fieldOfView = kViewFieldOfView;
  viewCamera.nearClipPlane = 0.3f;
  viewCamera.farClipPlane = 1200;
  viewCamera.depth = 0;
  // All layers but the rifles'. The rifle camera's mask is the exact opposite, so a rifle is not
  // drawn twice.
  viewCamera.cullingMask = ~(1u << kRifleLayer);
  viewObject.AddComponent<AudioListener>();
  rig.viewCamera = &viewCamera;

  GameObject& gunObject = GameObject::Create("GunCamera", &viewObject.transform());
  auto& gunCamera = gunObject.AddComponent<Camera>();
  gunCamera.fieldOfView = 50;
  // The rifle rests about 0.34 ahead of the player, so the view camera's near plane of 0.3 would
  // cut off parts closer than that.
  gunCamera.nearClipPlane = 0.02f;
  gunCamera.farClipPlane = 10;
  gunCamera.depth = 1;
  // Drawn after the view camera because of its higher depth, and with the depth buffer cleared,
  // the rifle is not hidden by scenery it pokes into.
  gunCamera.clearFlags = CameraClearFlags::Depth;
  gunCamera.cullingMask = 1u << kRifleLayer;
  rig.gunCamera = &gunCamera;

  auto& view = player.AddComponent<FPSController>();
  view.FPSCamera = &viewCamera;
  view.GunView = &gunCamera;
  rig.view = &view;

  auto& guns = player.AddComponent<GunHanddle>();
  // Table order is kept, so Guns[i] holds rifle number i + 1.
  for (const RifleFigures& figures : Rifles()) guns.Guns.emplace_back(&BuildRifle(player, figures, viewCamera));
  // As authored, the first rifle is in the hands; the handler picks the stored one on its first frame.
  for (std::size_t i = 1; i < guns.Guns.size(); ++i) guns.Guns[i]->gameObject().SetActive(false);
  // Index and pointer must name the same rifle, the one left active above. Taking the front needs
  // at least one row in the table.
  guns.GunIndex = 0;
  guns.CurrentGun = guns.Guns.front();
  rig.guns = &guns;

  GameObject& pad = GameObject::Create("FireButton");
  PlaceOnScreen(pad, kFirePad, 1);
  auto& element = pad.AddComponent<ScreenTexture>();
  element.texture = &skin::Texture("firepad_normal");

  auto& controls = player.AddComponent<FPSInputController>();
  controls.btn_GUITexture = &element;
  // The normal picture comes first and matches the one the element starts with.
  controls.btn_Textures = {&skin::Texture("firepad_normal"), &skin::Texture("firepad_pressed")};
  controls.zoomButton = &skin::Style("zoomButton");
  controls.shootstyle = &skin::Style("shootstyle");
  rig.controls = &controls;
  return rig;
}

}  // namespace scenes
