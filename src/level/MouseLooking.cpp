#include "level/MouseLooking.h"

#include "platform/core/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

void MouseLooking::Start() {
  if (auto* body = GetComponent<Rigidbody>()) body->setFreezeRotation(true);
  originalRotation = transform().localRotation();
  const ScreenSize screen = Screen::size();
  touch = TouchScreenVal(Rect(float(screen.width / 2), 0, float(screen.width), float(screen.height)));
}

void MouseLooking::Update() {
  // The same drag turns both ways alike; a touch screen has no cursor to lock.
  sensitivityY = sensitivityX;
  Turn(touch.OnDragDirection(true), 1, 1);
}
