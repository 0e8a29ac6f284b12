#include "effects/ParticleSetting.h"

#include <cmath>

#include "platform/render/Light.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

// A rotation drawn evenly over all orientations (three uniform numbers, Shoemake's method).
Quaternion RandomRotationDrawn() {
  const float u1 = Random::value(), u2 = Random::value() * 2 * Mathf::PI, u3 = Random::value() * 2 * Mathf::PI;
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return {a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}

}  // namespace

void ParticleSetting::Start() {
  timetemp = Time::time();
  transform().setPosition(transform().position() + PositionOffset);
  if (RandomRotation) {
    // x, y and z come from a fresh random turn one after another; w stays.
    Quaternion q = transform().rotation();
    const Quaternion r = RandomRotationDrawn();
    q.x = r.x;
    q.y = r.y;
    q.z = r.z;
    transform().setRotation(q.normalized());
  }
}

void ParticleSetting::Update() {
  if (Time::time() > timetemp + LifeTime) {
    if (SpawnEnd) Instantiate(SpawnEnd, transform().position(), transform().rotation());
    Destroy(&gameObject());
  }
  if (Light* light = GetComponent<Light>()) light->intensity += LightIntensityMult * Time::deltaTime();
}
