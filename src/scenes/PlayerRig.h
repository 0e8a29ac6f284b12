// The player of every hunt scene: the walking body with the first-person view, the seven rifles,
// the aim-and-fire controls, the view camera ("MainCamera") with the ears, and the rifle camera
// drawn over it.
//
//   Player            tag "Player": CharacterMotor, FPSController, GunHanddle, FPSInputController
//     Main Camera     tag "MainCamera": Camera, AudioListener
//       GunCamera     Camera that draws only the rifle layer, over the view
//     Rifle1..7       Gun, Animation, AudioSource; one active
//       Model         the rifle's parts and the hands (see content/RifleModels.h), with ShellSpawn
//   FireButton        the fire element under the fire button (screen space)
#pragma once

#include "level/FPSController.h"
#include "level/FPSInputController.h"
#include "level/GunHanddle.h"
#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace scenes {

// Rifle models are drawn by the rifle camera only; bullets' rays skip this layer.
inline constexpr int kRifleLayer = 26;
// From the feet to the player's object, and from there to the view camera's rest.
inline constexpr float kPlayerPivotHeight = 1.0f;
inline constexpr float kCameraRestHeight = 0.3f;  // the camera bob settles 0.3 above its rest

struct PlayerRig {
  engine::GameObject* player = nullptr;
  FPSController* view = nullptr;
  GunHanddle* guns = nullptr;
  FPSInputController* controls = nullptr;
  engine::Camera* viewCamera = nullptr;
  engine::Camera* gunCamera = nullptr;
};

// Builds the rig in the scene being built, the player's object at `position` facing `yawDegrees`.
PlayerRig BuildPlayerRig(engine::Vector3 position, float yawDegrees);

}  // namespace scenes
