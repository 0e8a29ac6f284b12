/*
 * Scaling by the frame's duration keeps the spin at 100 degrees a second, one turn in 3.6 seconds,
 * at any frame rate.
 */
#include "level/Weapon_Rotation.h"

#include "ads/GoogleMobileAdsDemoScript.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

using namespace engine;

void Weapon_Rotation::Awake() {
  if (GoogleMobileAdsDemoScript::_AdMobInstance) GoogleMobileAdsDemoScript::_AdMobInstance->ShowBanner();
}

void Weapon_Rotation::Update() { transform().Rotate(Vector3::up(), kDegreesPerSecond * Time::deltaTime(), Space::World); }
