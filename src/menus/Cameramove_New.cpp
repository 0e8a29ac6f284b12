/*
 * Orbits a static target, first the stag and then whatever the selection screen assigns.
 */
#include "menus/Cameramove_New.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace engine;

Ref<GameObject> Cameramove_New::target;

void Cameramove_New::Start() {
  GameObject* stag = GameObject::Find("STAG");
  if (!stag) LOG_WARN("MENU: no object named 'STAG' for '{}' to circle", gameObject().name());
  target = stag;
}

void Cameramove_New::Update() {
  // Degrees per frame: the orbit's speed follows the frame rate.
  x += 0.3f;
  // At 0.3 degrees a frame, one orbit takes 1200 frames.
  const Quaternion rotation = Quaternion::Euler(42, x, 0);
  transform().setRotation(rotation);
  // Stepping back along the rotated view axis keeps the target centred; with no target the camera
  // only turns in place.
  if (GameObject* t = target.get()) transform().setPosition(t->transform().position() + rotation * Vector3{0, 0, -distance});
}
