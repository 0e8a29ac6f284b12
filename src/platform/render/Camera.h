// A view into the scene. Cameras draw by depth, lower first; one that clears depth only draws over
// the one before (the rifle camera over the view camera). The main camera is the first enabled
// camera tagged "MainCamera".
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Device.h"
#include "platform/core/Math.h"
#include "platform/core/Ray.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };


class ImageEffect;

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  std::uint32_t cullingMask = 0xffffffffu;  // layers drawn
  Rect rect{0, 0, 1, 1};                    // viewport in fractions, origin bottom-left
  // Drawn after the screen-space elements (over a menu's full-screen backdrop), under the GUI.
  bool drawOverScreens = false;

  static Camera* main();
  // Enabled cameras of active objects, by depth.
  static std::vector<Camera*> allCameras();

  float aspect() const;
  // Screen pixels have their origin at the bottom left; z of a screen point is the distance.
  Ray ScreenPointToRay(Vector2 pixels) const;
  Vector3 ScreenToWorldPoint(Vector3 pixelsAndDistance) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;  // z: distance along the view direction
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  // The image effects on this camera's object, in component order.
  std::vector<ImageEffect*> imageEffects() const;
};

}  // namespace engine
