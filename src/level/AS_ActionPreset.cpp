/*
 * Keeps the action camera informed about a bullet: detection and strike each set a flag on the
 * camera and hand it the receiver's root object, and the bullet's end sets the time scale target
 * back to 1. Derived presets arrange their shot first and then call these base handlers.
 * AS_Bullet::Start calls Initialize before Shoot and the later events, because the handlers return
 * early while ActionCam is unset.
 */
#include "level/AS_ActionPreset.h"

#include "level/AS_ActionCamera.h"
#include "level/AS_BulletHiter.h"
#include "platform/physics/Terrain.h"

using namespace engine;

void AS_ActionPreset::Initialize() { ActionCam = AS_ActionCamera::Find(); }

void AS_ActionPreset::Shoot(GameObject&) {}

void AS_ActionPreset::FirstDetected(GameObject&, GameObject&, AS_BulletHiter& hiter) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  cam->Detected = true;
  cam->ObjectTargetRoot = hiter.RootObject.get();
}

void AS_ActionPreset::TargetDetected(GameObject& target, GameObject& bullet, AS_BulletHiter& hiter) {
  // The qualified name keeps this call in the base class. An unqualified one would dispatch to a
  // derived FirstDetected, which may start a new shot.
  AS_ActionPreset::FirstDetected(target, bullet, hiter);
}

void AS_ActionPreset::TargetHited(GameObject&, GameObject&, AS_BulletHiter& hiter) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  cam->HitTarget = true;
  cam->ObjectTargetRoot = hiter.RootObject.get();
}

void AS_ActionPreset::OnBulletDestroy() {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  cam->timeScaleTarget = 1;
  // A receiver was seen ahead but the bullet ended without striking one.
  if (cam->Detected && !cam->HitTarget) cam->ClearTarget();
}

RaycastHit AS_ActionPreset::PositionOnTerrain(Vector3 position) const {
  RaycastHit hit;
  // The fallback carries the point itself and no collider, which is how TerrainFloor tells "no
  // ground" from a real hit.
  hit.point = position;
  if (!Terrain::activeTerrain()) return hit;
  RaycastHit below;
  if (Physics::Raycast(position, Vector3::down(), below, Physics::kInfinity, Physics::kAllLayers)) return below;
  return hit;
}

Vector3 AS_ActionPreset::TerrainFloor(Vector3 position) const {
  // Starting 100 higher lets the downward ray find ground above the point. With the point at
  // height 3 and ground at 10, the ray starts at 103, hits 10 and the result is 11; a point at
  // 10.5 stays as it is.
  const Vector3 probe = position + Vector3::up() * 100.0f;
  const RaycastHit h = PositionOnTerrain(probe);
  // Nothing below: the probe's own start would lift the camera 101 into the sky; stay put.
  if (h.collider == nullptr) return position;
  if (h.point.y > position.y) return {position.x, h.point.y + 1, position.z};
  return position;
}

Transform& AS_ActionPreset::CameraTransform() const { return ActionCam.get()->transform(); }

void AS_ActionPreset::PlaceLooking(Vector3 lookAt, Vector3 position) {
  Transform& cam = CameraTransform();
  cam.LookAt(lookAt);
  cam.setPosition(TerrainFloor(position));
}

void AS_ActionPreset::PlaceAheadLookingAtBullet(GameObject& target, GameObject& bullet, const AS_BulletHiter& hiter) {
  const Transform& t = target.transform();
  // The bullet stored the offset as hit point minus target position, so adding the position back
  // gives the hit point, and the camera goes 5 further along the target's forward.
  PlaceLooking(bullet.transform().position(), hiter.PositionFocusOffset + t.position() + t.forward() * 5.0f);
}

void AS_ActionPreset::PlaceAtBulletLookingAtTarget(GameObject& target, GameObject& bullet) {
  const Transform& t = target.transform();
  PlaceLooking(t.position(), bullet.transform().position() + t.forward() * 5.0f);
}

void AS_ActionPreset::PlaceAheadLookingAtTarget(GameObject& target, const AS_BulletHiter& hiter) {
  const Transform& t = target.transform();
  PlaceLooking(t.position(), hiter.PositionFocusOffset + t.position() + t.forward() * 5.0f);
}
