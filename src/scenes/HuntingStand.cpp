#include "scenes/HuntingStand.h"

#include "content/SceneryModels.h"
#include "platform/physics/Collider.h"
#include "scenes/ImpactEffects.h"
#include "scenes/PlayerRig.h"

using namespace engine;

namespace scenes {

namespace {

constexpr float kHalf = 0.8f;          // the platform's half width
constexpr float kShootingSpot = 0.6f;  // how far forward of the middle the hunter stands

}  // namespace

GameObject& BuildHuntingStand(const std::string& pointName, Vector3 foot, float yawDegrees) {
  const Quaternion facing = Quaternion::Euler(0, yawDegrees, 0);
  GameObject& stand = GameObject::Create(pointName + "_stand");
  stand.transform().setPosition(foot);
  stand.transform().setRotation(facing);
  content::BuildHuntingStand(stand);
  // The platform carries the player; the posts stop bullets like any timber.
  auto& floor = stand.AddComponent<BoxCollider>();
  floor.setCenter({0, kStandPlatformHeight - 0.05f, 0});
  floor.setSize({2 * kHalf + 0.1f, 0.14f, 2 * kHalf + 0.1f});
  const auto wood = SurfaceMaterial("Wood");
  floor.material = wood;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      auto& post = stand.AddComponent<BoxCollider>();
      post.setCenter({sx * (kHalf + 0.07f), (kStandPlatformHeight + 1.05f) / 2, sz * (kHalf + 0.07f)});
      post.setSize({0.15f, kStandPlatformHeight + 1.05f, 0.15f});
      post.material = wood;
    }

  GameObject& point = GameObject::Create(pointName);
  // Near the front wall, so the walls hide little of the ground below; the stand has no roof, so
  // every pitch of the view finds sky above.
  point.transform().setPosition(foot + facing * Vector3{0, kStandPlatformHeight + kPlayerPivotHeight, kShootingSpot});
  point.transform().setRotation(facing);
  return point;
}

}  // namespace scenes
