/*
 * Carries a struck bird from the hit to the ground, one Step per frame. Each call measures the
 * height, then either freezes the body on arrival or plays the fall and readies the rigid body.
 * Once set, grounded is not cleared here, and Step keeps returning true until the caller sets
 * fallen.
 */
#include "animals/BirdFall.h"

#include "animals/AnimalMotion.h"
#include "platform/animation/Animation.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace animals {

namespace {
constexpr float kDown = 0.3f;
constexpr float kFallMass = 5000;
// The ground below, seen through a lake's surface: a bird shot over water sinks to the bed.
constexpr int kBelowMask = LayerMask::AllExcept({LayerMask::kIgnoreRaycastLayer, kAnimalLayer, kWaterSurfaceLayer});

void Freeze(GameObject* body) {
  if (!body) return;
  if (auto* rb = body->GetComponent<Rigidbody>()) rb->setIsKinematic(true);
}
}  // namespace

bool BirdFall::Step(Component& owner, Transform& self, GameObject* body, std::string_view landingClip) {
  RaycastHit below;
  if (Physics::Raycast(self.position(), Vector3::down(), below, Physics::kInfinity, kBelowMask,
                       QueryTriggerInteraction::Ignore)) {
    // A ray that misses leaves the last height in force.
    hit = below;
    heightAboveGround = below.distance;
    measured_ = true;
  }
  Animation* animation = self.gameObject().GetComponent<Animation>();
  // The limit is strict: 0.29 lands the bird, while exactly 0.3 keeps it falling.
  if (measured_ && heightAboveGround < kDown) {
    Freeze(body);
    grounded = true;
  } else if (!grounded) {
    Play(animation, "falling");
    // The flag is raised only after the mass is set, so this is tried again each falling frame
    // until the clip plays.
    if (!falltogroundplayed) {
      falltogroudname = falltogroud ? falltogroud->name : std::string();
      Animation* own = owner.gameObject().GetComponent<Animation>();
      if (body && own && !falltogroudname.empty() && own->IsPlaying(falltogroudname)) {
        Rigidbody* rb = body->GetComponent<Rigidbody>();
        if (!rb) rb = &body->AddComponent<Rigidbody>();
        rb->setMass(kFallMass);
        falltogroundplayed = true;
      }
    }
  }
  if (!grounded) return false;
  Freeze(body);
  if (fallen) return false;
  Play(animation, landingClip);
  return true;
}

}  // namespace animals
